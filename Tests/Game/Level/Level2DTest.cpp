/*
 * Plays levels of the plain game through taps, drags, keys and stepped frames, then checks the
 * level's state, the score, the log and single pixels. Tests pass tuning lines to the launch to
 * stop the clock, raise penalties or choose a level type. Those that launch repeatedly stop the
 * engine in between, and delete the "user" folder where saved progress would spoil the next round.
 */
#include "Game/Level/Level2D.h"

#include "Common/Interface/Alerts/Notice.h"
#include "Game/Level/Weather.h"
#include "Game/Menu/HowTo.h"
#include "Game/Menu/Menu2D.h"
#include "Game/Screen/ViewCamera.h"
#include "Game/Story/Dialog.h"
#include "Tests/Game/Support/PlainGameTest.h"

#include <set>

namespace
{
using testing::HasSubstr;
using CLevelTest = CPlainGameTest;

TEST_F(CLevelTest, AFoundItemLeavesTheSceneAndTheListAndScores)
{
    LaunchIntoLevel("dwScorePerItem=105");
    const POINT ptApple = CenterOf(Item(0).rcItem);
    const float fListWidth = pLevel2D->Hud.fListWidth;
    EXPECT_EQ(Item(1).szText.View(), "Old Book");
    EXPECT_TRUE(Shows(ptApple, PLAIN_ITEMS[0].dwColor));

    // The limit holds for each axis by itself: 17 pixels sideways make a drag, while 16 across and
    // 16 up are still a tap, though that path is about 22 long.
    Drag(ptApple, {ptApple.x + 17, ptApple.y}, 1);
    EXPECT_FALSE(Item(0).bFound) << "that was a drag";
    Drag(ptApple, {ptApple.x + 16, ptApple.y - 16}, 1);
    EXPECT_TRUE(Item(0).bFound);
    // bFound is set at once, but dwToFind falls from 4 to 3 only when the item has flown off.
    EXPECT_EQ(pLevel2D->dwToFind, 4u) << "it counts once it has left";

    WaitSeconds(4);
    EXPECT_TRUE(Shows(ptApple, PLAIN_SCENE_COLOR));
    EXPECT_EQ(pLevel2D->dwToFind, 3u);
    EXPECT_EQ(pLevel2D->dwShownScore, 105u);
    EXPECT_EQ(pLevel2D->pSplashes.nCount, 0);
    EXPECT_LT(pLevel2D->Hud.fListWidth, fListWidth);
}

TEST_F(CLevelTest, ATapFindsTheFrontmostItemWhoseMaskItHits)
{
    std::vector<tagPLAINITEM> items = {{"bkgd", {0, 0, 856, 480}}, PLAIN_ITEMS[0], PLAIN_ITEMS[1], PLAIN_ITEMS[3]};
    // The background comes first in this list, so items[1] is Item(0). It shares a rectangle with
    // Item(1), and of the two the later one lies in front.
    items[1].rc = items[2].rc = {300, 100, 360, 160};
    WritePlainScreen("H01", items);
    LaunchIntoLevel();

    TapAt({310, 130});
    EXPECT_TRUE(!Item(0).bFound && Item(1).bFound && !Item(2).bFound);
    // Still inside the shared rectangle, yet the tap must go to Item(2) and leave Item(0) alone.
    TapAt({355, 130});
    EXPECT_TRUE(!Item(0).bFound && Item(2).bFound);
}

TEST_F(CLevelTest, EachTryAsksForTwelveItemsOfItsOwn)
{
    std::vector<tagPLAINITEM> items = {{"bkgd", {0, 0, 856, 480}}};
    for (int32_t i = 0; i < 20; ++i)
        items.push_back({"thing" + std::to_string(i), {120 + 30 * i, 200, 145 + 30 * i, 240}});
    WritePlainScreen("H01", items);
    // One miss costs 60 seconds, the whole time of the level, so a single tap ends the first try.
    LaunchIntoLevel("bUseMask=0\ndwMaxBadClicks=1\nfTimeBadClick=60");
    const auto firstTry = SoughtItems();
    EXPECT_EQ(firstTry.size(), 12u);

    // Twelve of the twenty items are asked for, so there is one that is not chosen, and tapping it
    // counts as a miss.
    TapIn(std::ranges::find(pLevel2D->pItems, false, &tagLEVELITEM::bChosen)->rcItem);
    LeaveEndPanel();
    EXPECT_EQ(SoughtItems().size(), 12u);
    EXPECT_NE(SoughtItems(), firstTry);
}

TEST_F(CLevelTest, MissesCostPointsAndTimeUntilTheLevelIsFailedAndTriedAgain)
{
    LaunchIntoLevel("dwZones=0,0,0,0\ndwScoreBadClick=60\nfTimeBadClick=25");
    FindItem(Item(0));
    // A tap in the list is no miss, so the row below still starts with two free ones.
    TapIn(pLevel2D->Hud.rcItems);
    // Two misses are free. The third takes 60 points and 25 seconds, from 100 and 60 to 40 and 35.
    // The next would bring the score to -20, and the last the time to -15, but both stop at 0.
    for (const auto& [dwScore, fTime] : {std::pair(100u, 60.0f), {100, 60}, {40, 35}, {0, 10}, {0, 0}})
    {
        TapNothing();
        EXPECT_EQ(OSEnv.dwScore, dwScore);
        EXPECT_EQ(pLevel2D->fTimeLeft, fTime);
    }
    TapAnywhere();
    WaitSeconds(1);
    ASSERT_EQ(OSEnv.dwState, GAME_STATE_LEVEL_FAILED) << "a tap in the first second does not count";

    LeaveEndPanel();
    // All four are asked for again, including the one found in the failed try.
    EXPECT_EQ(SoughtItems().size(), 4u);
    EXPECT_EQ(pLevel2D->fTimeLeft, 60);
    PlayLevel();
    EXPECT_THAT(ReadLog(), HasSubstr("No: 1, Tries: 1, Result: Failed"));
    EXPECT_THAT(ReadLog(), HasSubstr("No: 1, Tries: 2, Result: Won"));
}

TEST_F(CLevelTest, TheClockRunsAtItsZonesSpeedAtAnyFrameRateAndEmptiesTheBar)
{
    // The position of a zone is its speed and its value the level where it starts. A zero is no
    // start, so level 1 runs at speed 2.
    LaunchIntoLevel("dwZones=0,0,1,0");
    for (const uint32_t dwRate : {10u, 60u})
    {
        SetFrameRate(dwRate);
        StepFrames(16);
        const float fBefore = pLevel2D->fTimeLeft;
        // As many frames as the rate are one second, which must take 2 seconds off the clock at
        // either rate.
        StepFrames(static_cast<int>(dwRate));
        EXPECT_NEAR(fBefore - pLevel2D->fTimeLeft, 2, 0.01);
    }
    // Long frames reach the half of the 60 seconds in fewer steps. The bar must then end between x
    // 250 and x 270.
    SetFrameRate(4);
    ASSERT_TRUE(StepUntil([] { return pLevel2D->fTimeLeft < 30; }));
    EXPECT_TRUE(Shows({250, 455}, 0xff00ff00));
    EXPECT_TRUE(Shows({270, 455}, 0xff303030));
    EXPECT_TRUE(WaitForState(GAME_STATE_LEVEL_FAILED));
}

TEST_F(CLevelTest, TheEndPanelPaysForAllTheTimeLeftHoweverSoonItIsTapped)
{
    // Four quick finds pay 100 times their place in the row, 1000 in all, and 60 seconds left on a
    // stopped clock pay 10 each, so 1600.
    constexpr uint32_t WHOLE_SCORE = 100 + 200 + 300 + 400 + 60 * 10;
    // After 70 frames the panel has finished counting. With 0 it is left early, and what is not
    // yet counted must be paid at once.
    for (const int iFramesBeforeTap : {70, 0})
    {
        LaunchIntoLevel("dwZones=0,0,0,0");
        FinishLevel();
        ASSERT_EQ(OSEnv.dwState, GAME_STATE_LEVEL_WON);
        StepFrames(iFramesBeforeTap);
        if (iFramesBeforeTap > 0)
        {
            EXPECT_EQ(OSEnv.dwScore, WHOLE_SCORE) << "the panel has counted it all";
            EXPECT_TRUE(Shows({235, 290}, 0xff404080));
        }
        LeaveEndPanel();
        EXPECT_EQ(OSEnv.dwScore, WHOLE_SCORE) << "tapped after " << iFramesBeforeTap << " frames and a second";
        StopEngine();
        // Without this the next round would go on from the saved level and score.
        std::filesystem::remove_all("user");
    }
}

TEST_F(CLevelTest, HintsMarkOneItemEachAndARowOfFindsEarnsOneBack)
{
    LaunchIntoLevel();
    // There are four items, so the fifth tap finds nothing left to mark and must not cost a hint.
    for (const uint32_t dwLeft : {4u, 3u, 2u, 1u, 1u})
    {
        TapIn(pLevel2D->Hud.rcHints);
        EXPECT_EQ(OSEnv.dwHints, dwLeft);
    }
    EXPECT_EQ(cv.vTarget, tagVEC2{}) << "all of the scene is in view";
    WaitSeconds(1);
    // Gathers the colours of one pixel over eight frames. More than four different ones mean that
    // the mark is pulsing and not just switched on.
    std::set<uint32_t> pulse;
    for (int i = 0; i < 8; ++i, StepFrames())
        pulse.insert(ReadPixel(CenterOf(Item(0).rcItem)));
    EXPECT_GT(pulse.size(), 4u);
    EXPECT_TRUE(Shows({164, 417}, 0xffc0c0c0));
    EXPECT_TRUE(Shows({174, 417}, 0xff303030));

    // Three finds without a miss between them bring the hints from 1 back to 2.
    for (const size_t index : {0, 1, 2})
        FindItem(Item(index));
    EXPECT_EQ(OSEnv.dwHints, 2u);
}

TEST_F(CLevelTest, AZoomedViewIsDraggedTappedAndLedToAHint)
{
    LaunchIntoLevel();
    TurnWheel(20);
    EXPECT_EQ(cv.fScale, 2);
    EXPECT_FALSE(PointOnItem(Item(0)));
    Drag({100, 20}, {700, 380});
    WaitSeconds(2);
    EXPECT_TRUE(Shows({360, 160}, PLAIN_ITEMS[0].dwColor));
    TapAt({360, 160});
    EXPECT_TRUE(Item(0).bFound);

    FindItem(Item(3));
    TapIn(pLevel2D->Hud.rcHints);
    // The target goes back to zero when the view has arrived. Before that the item would still be
    // moving on the screen.
    ASSERT_TRUE(StepUntil([] { return cv.vTarget == tagVEC2{}; }));
    FindItem(Item(2));
}

TEST_F(CLevelTest, ALongListScrollsOnlyAsFarAsItsEnds)
{
    // Large letters make the words wider than their area, without which there would be nothing to
    // scroll.
    LaunchIntoLevel("Fonts.Hud=0.1,0,0,Data/Res/Fnt/Mini");
    const tagHUD& hud = pLevel2D->Hud;
    const float fOverhang = hud.fListWidth - static_cast<float>(hud.rcItems.Width());
    ASSERT_GT(fOverhang, 0);
    // This drag runs over the scene, above the list, so the list must not move.
    Drag({700, 200}, {320, 200});
    EXPECT_EQ(hud.fListScroll, 0);
    // Pulls the list past its end. After a second it has to rest at exactly the overhang, and
    // after the drag back at exactly 0.
    Drag({730, 440}, {320, 440});
    WaitSeconds(1);
    EXPECT_EQ(hud.fListScroll, fOverhang);
    for (int32_t y = 405; y < 475; y += 3)
        EXPECT_TRUE(Shows({305, y}, 0xff303030)) << "the words are clipped";
    Drag({320, 440}, {730, 440});
    WaitSeconds(1);
    EXPECT_EQ(hud.fListScroll, 0);
}

TEST_F(CLevelTest, TheListShowsPicturesOrShapes)
{
    // The second number is the level's type: 1 lists the picture in its own colours, 2 its shape
    // in white.
    for (const auto& [szLevels, dwColor] :
         {std::pair("Levels=1,1", PLAIN_ITEMS[3].dwColor), {"Levels=1,2", 0xffffffff}})
    {
        LaunchIntoLevel(szLevels);
        EXPECT_TRUE(Shows({332, 440}, dwColor));
        StopEngine();
    }
}

TEST_F(CLevelTest, WeatherShowsOverTheSceneAndEndsWithTheLevel)
{
    for (const char* szWeather : {"Envs=1,3", "Envs=1,5", "Envs=1,6"})
    {
        LaunchIntoLevel(szWeather);
        // Looks at every eighth pixel of one row near the top, since it is not known where the
        // weather will pass.
        const auto isVeiled = [this] {
            for (int32_t x = 0; x < 856; x += 8)
                if (!Shows({x, 20}, PLAIN_SCENE_COLOR))
                    return true;
            return false;
        };
        EXPECT_TRUE(StepUntil(isVeiled, 900)) << szWeather;
        PlayLevel();
        EXPECT_FALSE(pWeather);
        StopEngine();
        // The weather is set for the first level only, and a saved win would start the next round
        // at the second.
        std::filesystem::remove_all("user");
    }
}

TEST_F(CLevelTest, PausesByButtonBackOrFocusLossAndAnAbortSavesNothing)
{
    LaunchIntoLevel();
    // Taken before the first find, to show later that an aborted level writes nothing, though 100
    // points were scored.
    const std::string saved = ReadTestFile("user/QXR/QOVA/QOVA.sav");
    FindItem(Item(0));
    const std::function<void()> ways[] = {[this] { TapIn(pLevel2D->Hud.rcMenu); }, [this] { PressKey(VK_ESCAPE); },
                                          [this] {
                                              Send(WM_KILLFOCUS);
                                              Send(WM_SETFOCUS);
                                          }};
    // Each pause comes while the menu of the one before is still fading out.
    for (const auto& Pause : ways)
    {
        Pause();
        ASSERT_TRUE(WaitForState(GAME_STATE_PAUSE_MENU));
        const float fTime = pLevel2D->fTimeLeft;
        WaitSeconds(1);
        EXPECT_EQ(pLevel2D->fTimeLeft, fTime);
        EXPECT_TRUE(Shows({335, 95}, 0xff806040));
        TapMenuItem("resume");
        EXPECT_EQ(OSEnv.dwState, GAME_STATE_PLAY);
        // A single frame, so that the menu has no time to vanish before the next pause.
        StepFrames();
    }

    PressKey(VK_ESCAPE);
    TapMenuItem("end");
    // Comes while the level is being left and must be lost. In the main menu it would raise the
    // notice that is checked below.
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitForState(GAME_STATE_MAIN_MENU));
    EXPECT_FALSE(bNotice) << "a press while the level was left reached the main menu";
    EXPECT_THAT(ReadLog(), HasSubstr("Result: Aborted, Score: 100"));
    EXPECT_EQ(ReadTestFile("user/QXR/QOVA/QOVA.sav"), saved);
}

TEST_F(CLevelTest, BackAnswersWhatLiesOverTheLevelAndNeverReachesTheLevelUnderIt)
{
    Launch();
    ReachMainMenu();
    EnterLevel();
    // The bound keeps the test from hanging if the how-to never opens. Each press answers one step
    // of the dialogue.
    for (int iPresses = 0; iPresses < 10 && !pHowTo->IsShown(); ++iPresses)
    {
        ASSERT_TRUE(pDialog->bShown);
        PressKey(VK_ESCAPE);
        StepFrames(10);
    }
    ASSERT_TRUE(pHowTo->IsShown()) << "Back goes through the dialogue as taps do";
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(StepUntil([] { return !pHowTo->IsShown(); }, 30));
    WaitSeconds(0.5);
    EXPECT_EQ(OSEnv.dwState, GAME_STATE_PLAY);

    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitForState(GAME_STATE_PAUSE_MENU));
    PressKey(VK_ESCAPE);
    EXPECT_EQ(OSEnv.dwState, GAME_STATE_PLAY) << "Back resumes as the button does";

    FindEverything();
    ASSERT_TRUE(pDialog->bShown);
    const std::string line = pDialog->szText.CStr();
    Send(WM_KILLFOCUS);
    Send(WM_SETFOCUS);
    StepFrames(10);
    EXPECT_EQ(pDialog->szText.View(), line) << "the return of the focus is not a press of Back";
    ReadDialogue();
    ASSERT_EQ(OSEnv.dwState, GAME_STATE_LEVEL_WON);
    // Follows the win too soon to count, so the panel must still be there after the wait.
    PressKey(VK_ESCAPE);
    WaitSeconds(1.2);
    ASSERT_EQ(OSEnv.dwState, GAME_STATE_LEVEL_WON) << "the first second's presses were meant for the scene";
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitForState(GAME_STATE_MAP));
    // The press that left the panel must not go on to leave the map too.
    WaitSeconds(1);
    EXPECT_EQ(OSEnv.dwState, GAME_STATE_MAP);
}

TEST_F(CLevelTest, APressOfBackAsTheFirstHowToOpensLeavesItOpen)
{
    Launch();
    ReachMainMenu();
    EnterLevel();
    // A target of 0 means that the last line has been answered and the dialogue is fading out.
    for (int iTaps = 0; iTaps < 10 && pDialog->fAlphaTarget != 0; ++iTaps)
        TapAnywhere();
    // Stops at the first frame without the dialogue, the one moment when a press and the opening
    // of the how-to fall together.
    ASSERT_TRUE(StepUntil([] { return !pDialog->bShown; }));
    ASSERT_FALSE(pHowTo->IsShown());
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(pHowTo->IsShown()) << "the how-to opens in the frame that reads the press";
    StepFrames(30);
    EXPECT_TRUE(pHowTo->IsShown()) << "the press came before the page, and it is shown only once";
    EXPECT_EQ(OSEnv.dwState, GAME_STATE_PLAY);
}
} // namespace
