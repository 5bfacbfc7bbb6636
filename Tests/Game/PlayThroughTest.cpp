/// The roads through the game, from the logos to quitting.
#include "Common/Core/Clock/Clock.h"
#include "Game/Map/Map2D.h"
#include "Game/Menu/DialogMenus.h"
#include "Game/Menu/HowTo.h"
#include "Game/Screen/ViewCamera.h"
#include "Game/Story/Credits.h"
#include "Game/Story/Dialog.h"
#include "Tests/Game/Support/PlainGameTest.h"

namespace
{
using testing::HasSubstr;
using testing::Not;
using CPlayThroughTest = CPlainGameTest;

TEST_F(CPlayThroughTest, PlaysFromTheLogosToTheCreditsAndQuits)
{
    Launch();
    ReachMainMenu();
    for (const uint32_t dwType : {SCREEN_WORDS, SCREEN_PICTURES, SCREEN_SHAPES})
    {
        // A failed ASSERT inside PlayLevel ends that call alone; the macro makes it end the test
        // too.
        ASSERT_NO_FATAL_FAILURE(PlayLevel());
        EXPECT_EQ(pLevel2D->dwType, dwType);
    }

    ASSERT_TRUE(WaitForState(GAME_STATE_GAME_END));
    // Levels count from 0, so the last of the three stays the current one.
    EXPECT_EQ(OSEnv.dwLvlNo, 2u);
    // This tap comes too early and must be dropped, not kept for later: five seconds on, the
    // ending is still there.
    TapAnywhere();
    WaitSeconds(5);
    EXPECT_EQ(OSEnv.dwState, GAME_STATE_GAME_END) << "the ending cannot be tapped away at once";
    TapAnywhere();
    ASSERT_TRUE(WaitForState(GAME_STATE_MAIN_MENU));

    TapMenuItem("quit");
    Answer(false);
    TapMenuItem("quit");
    Answer(true);
    EXPECT_TRUE(IsRunning()) << "the menu fades out first";
    EXPECT_TRUE(StepUntil([this] { return !IsRunning(); }));

    const std::string log = ReadLog();
    for (const char* szLine : {"No: 1, Tries: 1, Result: Won", "No: 2, Tries: 1, Result: Skipped"})
        EXPECT_THAT(log, HasSubstr(szLine));
    // The log covers the run up to the quitting, so a warning on any screen along the way fails
    // the test.
    EXPECT_THAT(log, Not(HasSubstr("Warning")));
}

TEST_F(CPlayThroughTest, EachLogoStaysTwoSecondsOrHalfOfOneWhenTapped)
{
    const auto secondsUntilMenu = [this](bool bTapping) {
        Launch();
        const double dStart = GetTimeSeconds();
        // Leans on the order of the states: those up to the logos compare lower or equal.
        while (OSEnv.dwState <= GAME_STATE_LOGOS)
            bTapping ? TapAnywhere() : StepFrames();
        StopEngine();
        return GetTimeSeconds() - dStart;
    };
    // Two logos of 2.45 seconds make 4.9, and tapped ones of 0.95 make 1.9. With 0.3 of tolerance
    // the two cannot be confused.
    EXPECT_NEAR(secondsUntilMenu(false), 2 * (2 + 0.45), 0.3);
    EXPECT_NEAR(secondsUntilMenu(true), 2 * (0.5 + 0.45), 0.3);
}

TEST_F(CPlayThroughTest, TheFirstLevelOpensWithItsDialogueAndThenTheHowToOnce)
{
    Launch();
    ReachMainMenu();
    EnterLevel();
    ASSERT_TRUE(pDialog->bShown);
    EXPECT_EQ(pDialog->szText.View(), "Where are they?");
    TapAnywhere();
    EXPECT_TRUE(pDialog->szPrevText.Empty()) << "one speaker's lines replace each other";
    TapAnywhere();
    // The third line is another speaker's, so the second one is kept as the previous text.
    EXPECT_EQ(pDialog->szPrevText.View(), "Help me look.");
    WaitSeconds(0.5);
    EXPECT_TRUE(Shows({690, 250}, 0xffff8080)) << "the portrait";
    EXPECT_TRUE(Shows({615, 305}, 0xff602020)) << "the right panel";

    TapAnywhere();
    ASSERT_TRUE(StepUntil([] { return pHowTo->IsShown(); }));
    // Nothing has gone off the minute, so the clock did not run during the dialogue.
    EXPECT_EQ(pLevel2D->fTimeLeft, 60);
    ReadEverything();

    Restart();
    EnterLevel();
    ReadDialogue();
    // Having seen the how-to must outlast the restart.
    EXPECT_FALSE(pHowTo->IsShown());
}

TEST_F(CPlayThroughTest, TheCreditsRollByOrEndOnBack)
{
    Launch();
    ReachMainMenu();
    TapMenuItem("followus");
    ASSERT_TRUE(WaitForState(GAME_STATE_CREDITS));
    EXPECT_EQ(pCredits->llLines.nCount, 3);
    EXPECT_EQ(pCredits->llLines.pHead->value, "Plain\n");
    // The text starts near 444, low on a screen 480 high, and rolls up. The tolerance covers what
    // it has moved since the state began.
    EXPECT_NEAR(pCredits->fY, 480 * (0.7 + 0.225), 6);
    EXPECT_TRUE(StepUntil([] { return pCredits->dwVisibleLines == 3; }));
    ASSERT_TRUE(WaitForState(GAME_STATE_MAIN_MENU));
    // By now the whole height of the text has passed the top edge. After Back, further down, it is
    // still close to where it began.
    EXPECT_LE(pCredits->fY, -pCredits->fHeight);

    TapMenuItem("followus");
    ASSERT_TRUE(WaitForState(GAME_STATE_CREDITS));
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitForState(GAME_STATE_MAIN_MENU));
    EXPECT_GT(pCredits->fY, 400);
}

TEST_F(CPlayThroughTest, BackLeavesTheMapAndTwiceMoreTheProgram)
{
    Launch();
    ReachMainMenu();
    TapMenuItem("play");
    ASSERT_TRUE(WaitForState(GAME_STATE_MAP));
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitForState(GAME_STATE_MAIN_MENU));
    PressKey(VK_ESCAPE);
    // One press alone must leave the game running, which the second of waiting shows. The next
    // press quits.
    WaitSeconds(1);
    EXPECT_TRUE(IsRunning());
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(IsRunning()) << "the menu fades out first";
    EXPECT_TRUE(StepUntil([this] { return !IsRunning(); }));
}

TEST_F(CPlayThroughTest, TheEnginesBuildPlaysTheLevelAndTypePickedInItsMenu)
{
    Launch("KETL", "Levels=3,0");
    ASSERT_TRUE(WaitForState(GAME_STATE_MAIN_MENU));
    EXPECT_EQ(OSEnv.dwLvlCount, 3u);
    TapWidget(WIDGET_LEVELS);
    TapWidget(WIDGET_TYPE);
    EXPECT_EQ(pMainMenuDlg->FindWidget(WIDGET_TYPE)->szText.View(), "IDS_LABEL_PICTURES");
    PlayLevel();
    ASSERT_TRUE(WaitForState(GAME_STATE_MAIN_MENU));
    EXPECT_EQ(pLevel2D->dwType, SCREEN_PICTURES);
    const uint32_t dwPicked = OSEnv.dwLvlNo;
    // Tapping the level widget has moved the choice on from level 0.
    EXPECT_GT(dwPicked, 0u);

    EnterLevel();
    // A level played from this menu does not advance the number, so the same one opens again.
    EXPECT_EQ(OSEnv.dwLvlNo, dwPicked);
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitForState(GAME_STATE_MAIN_MENU)) << "it has no pause menu";

    // The count follows the folders on disk: with one removed, the reload finds 2 levels where
    // there were 3.
    std::filesystem::remove_all("Data/H03");
    TapWidget(WIDGET_RELOAD);
    EXPECT_EQ(OSEnv.dwLvlCount, 2u);
    TapWidget(WIDGET_QUIT);
    EXPECT_TRUE(StepUntil([this] { return !IsRunning(); }));
}

TEST_F(CPlayThroughTest, TheSiblingShowsItsTitleWaitsAfterAFocusLossAndHasNoStory)
{
    Launch("WUPB");
    ASSERT_TRUE(WaitForState(GAME_STATE_TITLE));
    ReachMainMenu();
    TapWidget(WIDGET_MORE_GAMES);
    EXPECT_EQ(OpenedAddress(), "https://store.example.com/search?publisher=QXR");
    // One tap leads to pictures in the engine's build. Two must lead to shapes here, and the last
    // of the three levels still has to be of that type.
    TapWidget(WIDGET_TYPE);
    TapWidget(WIDGET_TYPE);
    EnterLevel();
    EXPECT_FALSE(pDialog->bShown || pHowTo->IsShown());

    Send(WM_KILLFOCUS);
    EXPECT_EQ(OSEnv.dwState, GAME_STATE_PAUSED);
    TapAnywhere();
    ASSERT_TRUE(WaitForState(GAME_STATE_PLAY));
    for (int iLevel = 0; iLevel < 3; ++iLevel)
        ASSERT_NO_FATAL_FAILURE(PlayLevel());
    EXPECT_EQ(pLevel2D->dwType, SCREEN_SHAPES);
    EXPECT_TRUE(WaitForState(GAME_STATE_GAME_END));
    EXPECT_THAT(ReadLog(), Not(HasSubstr("Bonus")));
}

TEST_F(CPlayThroughTest, TheBookTitlePicksScenesOnTheMapAndEndsInItsShop)
{
    const auto tapMarker = [this](size_t scene) {
        ASSERT_TRUE(WaitForState(GAME_STATE_MAP));
        // A marker's place on the screen depends on the camera, so the camera must have no target
        // left before the point is worked out. Otherwise the tap could land beside the marker.
        ASSERT_TRUE(StepUntil([] { return cv.vTarget == tagVEC2{}; }));
        const tagVEC2 v = cv.ToScreen(ToRectF(pMap2D->pItems[scene].rcItem).Center());
        TapAt({TruncToInt(v.x), TruncToInt(v.y)});
    };
    const auto playScene = [this] {
        ASSERT_TRUE(WaitForState(GAME_STATE_PLAY));
        PlayLevel();
    };
    Launch("YAMR", "Levels=1,0,2,0\ndwM3Freq=0");
    ReachMainMenu();
    TapMenuItem("play");
    tapMarker(2);
    WaitSeconds(1);
    ASSERT_EQ(OSEnv.dwState, GAME_STATE_MAP) << "that scene has not been reached";
    tapMarker(1);
    playScene();

    tapMarker(1);
    // Marker 1 stands for level 0 and marker 2 for level 1, so after the first scene marker 2 is
    // the one hinted at.
    EXPECT_TRUE(pMap2D->pItems[2].bHinted && !pMap2D->pItems[2].bFound && pMap2D->pItems[3].bFound);
    // A scene that has been played asks before it opens again. No keeps level 1, and Yes goes back
    // to level 0.
    Answer(false);
    EXPECT_EQ(OSEnv.dwLvlNo, 1u);
    tapMarker(1);
    Answer(true);
    EXPECT_EQ(OSEnv.dwLvlNo, 0u);
    playScene();

    tapMarker(2);
    playScene();
    ASSERT_TRUE(WaitForState(GAME_STATE_GAME_END));
    ASSERT_TRUE(WaitForState(GAME_STATE_MAIN_MENU));
    EXPECT_EQ(OpenedAddress(), "https://books.example.com/YAMR");
}
} // namespace
