/*
 * Taps the cheats of the debug menu in a running plain game and checks what they do to the level,
 * the hints, the level number and the language. The level cheats need a running level, while the
 * others also work from the main menu.
 */
#include "Game/Cheats.h"

#include "Common/App/Engine.h"
#include "Common/Interface/DebugMenu/DebugMenu.h"
#include "Common/Interface/Widgets/ListView.h"
#include "Game/Menu/DialogMenus.h"
#include "Game/Menu/Menu2D.h"
#include "Tests/Game/Support/PlainGameTest.h"

namespace
{
using CCheatsTest = CPlainGameTest;

TEST_F(CCheatsTest, FailRefillAndWinTheRunningLevel)
{
    LaunchIntoLevel();
    // Spends a hint first, since a refill to 5 would not show on a full count.
    TapIn(pLevel2D->Hud.rcHints);
    TapCheat(CHEAT_HINTS);
    EXPECT_EQ(OSEnv.dwHints, 5u);
    TapCheat(CHEAT_SAFE_FRAME);
    EXPECT_FALSE(Shows({800, 20}, PLAIN_SCENE_COLOR));
    TapCheat(CHEAT_FAIL);
    ASSERT_TRUE(WaitForState(GAME_STATE_LEVEL_FAILED));

    LeaveEndPanel();
    EnterLevel();
    ReadEverything();
    // An item that is still leaving must not count down from nothing.
    FindItem(Item(0));
    TapCheat(CHEAT_WIN);
    ReadEverything();
    EXPECT_TRUE(WaitForState(GAME_STATE_LEVEL_WON));
    WaitSeconds(1);
    EXPECT_EQ(pLevel2D->dwToFind, 0u);
}

TEST_F(CCheatsTest, StepThroughTheLevelsWithinTheTable)
{
    Launch();
    ReachMainMenu();
    // Down from 0 stays at 0, and up from 2 stays at 2, the last of the three levels.
    for (const auto& [bUp, dwLevel] : {std::pair(false, 0u), {true, 1}, {true, 2}, {true, 2}, {false, 1}})
    {
        TapCheat(CHEAT_CURRENT, bUp);
        EXPECT_EQ(OSEnv.dwLvlNo, dwLevel);
    }
    TapCheat(CHEAT_ADVANCE);
    EXPECT_EQ(pDebugMenu->FindItem(CHEAT_ADVANCE)->szCaption, "Cheat: Advance 2");
}

TEST_F(CCheatsTest, ALanguageChosenInALevelRenamesItsItemsAndIsKept)
{
    LaunchIntoLevel();
    TapCheat(CHEAT_LANGUAGE);
    EXPECT_EQ(Item(0).szText.View(), "Roter Apfel");
    EXPECT_EQ(FindMenuItem("resume")->szText.View(), "Weiter");
    EXPECT_TRUE(IsRelaunchPending()) << "quitting now relaunches the program";
    // Only a language that was saved survives this.
    Restart();
    EXPECT_EQ(OSEnv.szLang.View(), "DE");
}

TEST_F(CCheatsTest, ALanguageChosenInAnyMainMenuLeavesNoReloadPending)
{
    for (const char* szTag : {"QOVA", "KETL"})
    {
        Launch(szTag);
        ReachMainMenu();
        TapCheat(CHEAT_LANGUAGE);
        EXPECT_EQ(OSEnv.szLang.View(), "DE");
        EXPECT_FALSE(OSEnv.bReload) << szTag;
        // A main menu is either a screen or a dialog, so exactly one of the two must be there.
        EXPECT_NE(pMenu2D->IsShown(), pMainMenuDlg != nullptr) << szTag;
        StopEngine();
    }
}
} // namespace
