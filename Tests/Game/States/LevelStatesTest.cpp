/// How a level's end and the program's end leave the player's progress and score.
#include "Common/Core/Input/Input.h"
#include "Common/Render/Device/RenderState.h"
#include "Game/Profile/Progress.h"
#include "Game/Story/Dialog.h"
#include "Tests/Game/Support/PlainGameTest.h"

namespace
{
using testing::ContainsRegex;
using testing::HasSubstr;

/// What the player brings into a level that starts over.
constexpr uint32_t START_SCORE = 500;

// One row of a table test: the loop enters the level with szTuning, calls play to bring the game
// to the named moment, and prints szName with a failed check.
struct tagROAD
{
    const char* szName;
    const char* szTuning;
    std::function<void()> play;
    // Read by the won-level loop alone; the loop for levels that start over enters with the
    // default tag of EnterLevelWithScore.
    const char* szTag = "QOVA";
    uint32_t dwLevelAfter = 1; ///< The engine's build plays the same level again.
};

// Tests that run through tables of moments. Each pass launches the engine, enters a level, plays
// to one moment, then ends or kills the program and compares level number and score. Forget closes
// the pass, so that the next one finds no save.
class CLevelStatesTest : public CPlainGameTest
{
protected:
    /// With a score that the player brings into the level, and a clock that stands.
    void EnterLevelWithScore(const std::string& tuning, uint32_t dwScore, const std::string& tag = "QOVA",
                             uint32_t dwLevel = 0)
    {
        Launch(tag, "dwZones=0,0,0,0\n" + tuning);
        ReachMainMenu();
        // Set after the main menu is reached and before the level is entered, so that this is the
        // score the level starts with.
        OSEnv.dwScore = dwScore;
        OSEnv.dwLvlNo = OSEnv.dwLvlMax = dwLevel;
        EnterLevel();
        ReadEverything();
    }

    /// The save as it is on disk, which is all that a program killed at this moment leaves.
    static std::string ReadSave() { return ReadTestFile(szSavePath.CStr()); }

    /// As the next start after a kill: the program ends without a word to the save, which is then as it was.
    void StartAgainFrom(const std::string& save)
    {
        // Path and tag are copied while the engine still runs, as both are needed after it has
        // stopped.
        const std::string path = szSavePath.CStr();
        const std::string tag = OSEnv.szTag.CStr();
        StopEngine();
        // Written after the stop, so that whatever the engine saves on its way out is replaced by
        // the state at the kill.
        WriteTestFile(path, save);
        Launch(tag);
        ReachMainMenu();
    }

    void Forget()
    {
        // The engine stops first, so that it cannot write into the folder once that is gone.
        StopEngine();
        std::filesystem::remove_all("user");
    }

    void ReachInterlude()
    {
        // Comes to an interlude only if the level was entered with a tuning that brings one, as
        // the callers do with dwM3Freq=1.
        FinishLevel();
        ASSERT_TRUE(pLevel2D->IsInterlude());
        ReadEverything();
    }

    void PauseInterlude()
    {
        // An ASSERT leaves only the function it stands in, so a failure in ReachInterlude has to
        // be passed on here before the key is pressed.
        ASSERT_NO_FATAL_FAILURE(ReachInterlude());
        PressKey(VK_ESCAPE);
        ASSERT_TRUE(WaitForState(GAME_STATE_PAUSE_MENU));
    }
};

TEST_F(CLevelStatesTest, AWonLevelStaysWonWithItsWholeBonusWheneverTheProgramEnds)
{
    // 1000 for the four finds and 600 of bonus, 1600 in all. The roads enter with a score of 0, so
    // the total is the level's own.
    constexpr uint32_t WHOLE_SCORE = 100 + 200 + 300 + 400 + 60 * 10;
    const tagROAD roads[] = {
        {"on the end panel", "",
         [this] {
             FinishLevel();
             WaitSeconds(1.3);
         }},
        {"in the outro", "",
         [this] {
             // FindEverything stops as soon as the outro shows; FinishLevel would tap it away.
             FindEverything();
             ASSERT_TRUE(pDialog->bShown);
         }},
        {"as the panel fades out after its tap", "",
         [this] {
             FinishLevel();
             WaitSeconds(1.3);
             TapAnywhere();
             // The fade has begun but the panel is not left yet, so the program ends between the
             // tap and the next state.
             ASSERT_EQ(rsCurrent.dwFade, FADE_OUT);
         }},
        {"in the interlude", "dwM3Freq=1", [this] { ReachInterlude(); }},
        {"in the pause menu of the interlude", "dwM3Freq=1", [this] { PauseInterlude(); }},
        {"behind the paused screen", "",
         [this] {
             FinishLevel();
             Send(WM_KILLFOCUS);
             ASSERT_EQ(OSEnv.dwState, GAME_STATE_PAUSED);
         },
         "WUPB"},
        {"on the end panel of the engine's build", "", [this] { FinishLevel(); }, "KETL", 0},
    };
    for (const tagROAD& road : roads)
    {
        EnterLevelWithScore(road.szTuning, 0, road.szTag);
        ASSERT_NO_FATAL_FAILURE(road.play()) << road.szName;
        // Shows that the road ended before the win was settled; otherwise the restart would prove
        // nothing about a pending win.
        EXPECT_TRUE(pLevel2D->bWinPending) << road.szName;
        Restart();
        EXPECT_EQ(OSEnv.dwLvlNo, road.dwLevelAfter) << road.szName;
        EXPECT_EQ(OSEnv.dwScore, WHOLE_SCORE) << road.szName;
        Forget();
    }
}

TEST_F(CLevelStatesTest, AWinIsSavedAsItIsWonSoThatAProgramKilledAfterItStartsPastTheLevel)
{
    // Like tagROAD, but with the level to enter, since the expected level after the win is counted
    // from it.
    const struct
    {
        const char* szName;
        std::function<void()> reach;
        uint32_t dwLevel = 0;
        const char* szTuning = "";
    } moments[] = {
        {"on the first frame of the end panel",
         [this] {
             FindEverything();
             ASSERT_EQ(OSEnv.dwState, GAME_STATE_LEVEL_WON);
         },
         1, "dwM3Freq=0"},
        {"on the first frame of the outro",
         [this] {
             FindEverything();
             ASSERT_TRUE(pDialog->bShown);
         }},
        {"on the end panel after the outro",
         [this] {
             FinishLevel();
             WaitSeconds(0.5);
         }},
        {"on the first frame of the interlude",
         [this] {
             FindEverything();
             ASSERT_TRUE(StepUntil([] { return pLevel2D->IsInterlude(); }));
         },
         1},
        {"on the end panel of the interlude, with its points",
         [this] {
             FinishLevel();
             ReadEverything();
             // Noted before the swap, so that the wait below ends only once the swap has earned
             // points.
             const uint32_t dwScore = OSEnv.dwScore;
             const auto [ptFirst, ptSecond] = FindSwap();
             Swipe(PointOnCell(ptFirst), PointOnCell(ptSecond));
             ASSERT_TRUE(StepUntil([=] { return OSEnv.dwScore > dwScore; }, 10));
             SkipInterlude();
         },
         1},
    };
    for (const auto& moment : moments)
    {
        EnterLevelWithScore(moment.szTuning, 0, "QOVA", moment.dwLevel);
        ASSERT_NO_FATAL_FAILURE(moment.reach()) << moment.szName;
        EXPECT_TRUE(pLevel2D->bWinPending) << moment.szName;
        // Read before the player goes on, because the steps below may write the save again.
        const std::string save = ReadSave();

        // What the player ends with who goes on past the panel, doing nothing more.
        ReadDialogue();
        // A moment inside the interlude still has to skip it. The last moment has done so already
        // and stands on the end panel, where the state is no longer GAME_STATE_PLAY.
        if (pLevel2D->IsInterlude() && OSEnv.dwState == GAME_STATE_PLAY)
            SkipInterlude();
        LeaveEndPanel();
        EXPECT_FALSE(pLevel2D->bWinPending) << moment.szName;
        // The game played to its end gives the expected values, so the points of the swap need no
        // fixed number here.
        const auto wonWith = std::tuple(OSEnv.dwLvlNo, OSEnv.dwScore);
        EXPECT_EQ(OSEnv.dwLvlNo, moment.dwLevel + 1) << moment.szName;

        // Puts back the save from the moment of the kill. It must lead to the same level and score
        // as going on did, though the win was still pending then.
        StartAgainFrom(save);
        EXPECT_EQ(std::tuple(OSEnv.dwLvlNo, OSEnv.dwScore), wonWith) << moment.szName;
        Forget();
    }
}

TEST_F(CLevelStatesTest, ALevelThatStartsOverStartsFromTheScoreItStartedWith)
{
    const tagROAD roads[] = {
        {"failed and tried again", "",
         [this] {
             // One find earns 100 points, so a gain wrongly kept would show as 600 instead of 500.
             FindItem(Item(0));
             pLevel2D->fTimeLeft = 0;
             ASSERT_TRUE(StepUntil(IsLevelOver));
             LeaveEndPanel();
             ASSERT_TRUE(WaitForState(GAME_STATE_PLAY));
             EXPECT_EQ(pLevel2D->dwShownScore, START_SCORE);
             // The log counts the points of this level alone: 100, without the 500 brought in.
             EXPECT_THAT(ReadLog(), HasSubstr("Result: Failed, Score: 100"));
         }},
        {"ended from the pause menu", "",
         [this] {
             FindItem(Item(0));
             PressKey(VK_ESCAPE);
             TapMenuItem("end");
             ASSERT_TRUE(WaitForState(GAME_STATE_MAIN_MENU));
             EXPECT_THAT(ReadLog(), HasSubstr("Result: Aborted, Score: 100"));
         }},
        {"ended from the pause menu of the interlude", "dwM3Freq=1",
         [this] {
             PauseInterlude();
             TapMenuItem("end");
             // Checked right after the tap, before the main menu is reached: choosing the end
             // gives up the pending win at once.
             EXPECT_FALSE(pLevel2D->bWinPending);
             ASSERT_TRUE(WaitForState(GAME_STATE_MAIN_MENU));
             // The bonus has to stand in the log before the abort, which shows that the level was
             // won first and given up later.
             EXPECT_THAT(ReadLog(), ContainsRegex("Bonus.*Result: Aborted"));
         }},
        {"ended from the pause menu of the interlude, and closed as the screen goes dark", "dwM3Freq=1",
         [this] {
             PauseInterlude();
             TapMenuItem("end");
             ASSERT_EQ(rsCurrent.dwFade, FADE_OUT);
             Restart();
         }},
        {"ended from the pause menu of the interlude, and killed as the screen goes dark", "dwM3Freq=1",
         [this] {
             PauseInterlude();
             TapMenuItem("end");
             ASSERT_EQ(rsCurrent.dwFade, FADE_OUT);
             // The argument is read before StartAgainFrom stops the engine, so it is the save as
             // the tap on "end" left it.
             StartAgainFrom(ReadSave());
         }},
        {"left by closing the program", "",
         [this] {
             FindItem(Item(0));
             Restart();
         }},
    };
    for (const tagROAD& road : roads)
    {
        EnterLevelWithScore(road.szTuning, START_SCORE);
        ASSERT_NO_FATAL_FAILURE(road.play()) << road.szName;
        // Some roads end in a new try, some in the main menu and some after a new start; the score
        // and level must be the same in all of them.
        EXPECT_EQ(OSEnv.dwScore, START_SCORE) << road.szName;
        EXPECT_EQ(OSEnv.dwLvlNo, 0u) << road.szName;
        Forget();
    }
}
} // namespace
