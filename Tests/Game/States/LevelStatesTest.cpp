/// How a level's end and the program's end leave the player's progress and score.
#include "Common/Core/Input/Input.h"
#include "Common/Render/Device/RenderState.h"
#include "Game/Story/Dialog.h"
#include "Tests/Game/Support/PlainGameTest.h"

namespace
{
using testing::ContainsRegex;
using testing::HasSubstr;

/// What the player brings into a level that starts over.
constexpr uint32_t START_SCORE = 500;

struct tagROAD
{
    const char* szName;
    const char* szTuning;
    std::function<void()> play;
    const char* szTag = "QOVA";
    uint32_t dwLevelAfter = 1; ///< The engine's build plays the same level again.
};

class CLevelStatesTest : public CPlainGameTest
{
protected:
    /// With a score that the player brings into the level, and a clock that stands.
    void EnterLevelWithScore(const std::string& tuning, uint32_t dwScore, const std::string& tag = "QOVA")
    {
        Launch(tag, "dwZones=0,0,0,0\n" + tuning);
        ReachMainMenu();
        OSEnv.dwScore = dwScore;
        EnterLevel();
        ReadEverything();
    }

    void Forget()
    {
        StopEngine();
        std::filesystem::remove_all("user");
    }

    void ReachInterlude()
    {
        FinishLevel();
        ASSERT_TRUE(pLevel2D->IsInterlude());
        ReadEverything();
    }

    void PauseInterlude()
    {
        ASSERT_NO_FATAL_FAILURE(ReachInterlude());
        PressKey(VK_ESCAPE);
        ASSERT_TRUE(WaitForState(GAME_STATE_PAUSE_MENU));
    }
};

TEST_F(CLevelStatesTest, AWonLevelStaysWonWithItsWholeBonusWheneverTheProgramEnds)
{
    constexpr uint32_t WHOLE_SCORE = 100 + 200 + 300 + 400 + 60 * 10;
    const tagROAD roads[] = {
        {"on the end panel", "",
         [this] {
             FinishLevel();
             WaitSeconds(1.3);
         }},
        {"in the outro", "",
         [this] {
             FindEverything();
             ASSERT_TRUE(pDialog->bShown);
         }},
        {"as the panel fades out after its tap", "",
         [this] {
             FinishLevel();
             WaitSeconds(1.3);
             TapAnywhere();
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
        Restart();
        EXPECT_EQ(OSEnv.dwLvlNo, road.dwLevelAfter) << road.szName;
        EXPECT_EQ(OSEnv.dwScore, WHOLE_SCORE) << road.szName;
        Forget();
    }
}

TEST_F(CLevelStatesTest, ALevelThatStartsOverStartsFromTheScoreItStartedWith)
{
    const tagROAD roads[] = {
        {"failed and tried again", "",
         [this] {
             FindItem(Item(0));
             pLevel2D->fTimeLeft = 0;
             ASSERT_TRUE(StepUntil(IsLevelOver));
             LeaveEndPanel();
             ASSERT_TRUE(WaitForState(GAME_STATE_PLAY));
             EXPECT_EQ(pLevel2D->dwShownScore, START_SCORE);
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
             ASSERT_TRUE(WaitForState(GAME_STATE_MAIN_MENU));
             EXPECT_THAT(ReadLog(), ContainsRegex("Bonus.*Result: Aborted"));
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
        EXPECT_EQ(OSEnv.dwScore, START_SCORE) << road.szName;
        EXPECT_EQ(OSEnv.dwLvlNo, 0u) << road.szName;
        Forget();
    }
}
} // namespace
