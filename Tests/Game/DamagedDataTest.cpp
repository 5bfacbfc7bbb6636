/// Whatever is missing or damaged, the game says so or makes do, and goes on.
#include "Common/Core/Files/IniFile.h"
#include "Common/Core/Files/Path.h"
#include "Common/Interface/Alerts/Notice.h"
#include "Game/Menu/HowTo.h"
#include "Game/Profile/ProfileDialog.h"
#include "Tests/Game/Support/PlainGameTest.h"

namespace
{
using std::filesystem::remove_all;
using testing::HasSubstr;
using CDamagedDataTest = CPlainGameTest;

// Relative to the folder that the game runs in. The last folder and the file carry the tag that
// Launch takes.
constexpr const char* SAVE_FILE = "user/QXR/QOVA/QOVA.sav";

TEST_F(CDamagedDataTest, TheLevelsAndAMainMenuAreEnoughToPlay)
{
    for (const char* szFolder :
         {"HUD", "Map", "Scenes", "HowTo", "M3", "MenuPause", "Logos", "Splash", "DlgProfile", "Res/Cfg"})
        remove_all(std::string("Data/") + szFolder);
    Launch();
    ReachMainMenu();
    TapMenuItem("welcome");
    TapMenuItem("howto");
    // Both taps must do nothing, as the folders of these two pages are gone.
    EXPECT_FALSE(pHowTo->IsShown() || pProfileDlg);

    EnterLevel();
    EXPECT_EQ(pLevel2D->fTimeLimit, 300);
    EXPECT_EQ(pLevel2D->Hud.rcHud, (RECT{171, 384, 684, 480}));
    PressKey(VK_ESCAPE);
    EXPECT_EQ(OSEnv.dwState, GAME_STATE_PAUSE_MENU);
    PressKey(VK_ESCAPE);
    // Plays all three levels, so that the game reaches its end and not just another level.
    for (int iLevel = 0; iLevel < 3; ++iLevel)
        ASSERT_NO_FATAL_FAILURE(PlayLevel());
    EXPECT_EQ(OSEnv.dwState, GAME_STATE_GAME_END);
    EXPECT_TRUE(WaitForState(GAME_STATE_MAIN_MENU));
}

TEST_F(CDamagedDataTest, WithoutLevelsItSaysSoAndStaysInTheMenu)
{
    for (const char* szLevel : {"Data/H01", "Data/H02", "Data/H03"})
        remove_all(szLevel);
    // The first list names a level whose folder is gone, so the count is 1 and only loading fails.
    // The second has the game look for levels itself; it finds none and must say so at launch.
    for (const char* szLevels : {"Levels=1,0", "Levels="})
    {
        Launch("QOVA", szLevels);
        EXPECT_TRUE(OSEnv.dwLvlCount > 0 || szNotice == "No levels, please create data!");
        ReachMainMenu();
        TapMenuItem("play");
        ASSERT_TRUE(WaitForState(GAME_STATE_MAP));
        TapAnywhere();
        EXPECT_TRUE(WaitForState(GAME_STATE_MAIN_MENU));
        EXPECT_EQ(szNotice.View(), "Could NOT load level!");
        StopEngine();
    }
}

TEST_F(CDamagedDataTest, WithoutAMainMenuBackStillQuits)
{
    remove_all("Data/MenuMain");
    Launch();
    ReachMainMenu();
    PressKey(VK_ESCAPE);
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(StepUntil([this] { return !IsRunning(); }));
}

TEST_F(CDamagedDataTest, AnItemWithoutItsImageIsNotAskedForAndABadBoardIsNotPlayed)
{
    // The file exists but does not decode, which leaves three of the usual four items to look for.
    WriteTestFile("Data/H01/0480/01_obj_apple.png", "not a picture");
    WriteTestFile("Data/M3/0480/Level.ini", "[Level]\nBlks=A, B\nBoard=2,2,0,0,40,40\n");
    LaunchIntoLevel("dwM3Freq=1");
    EXPECT_EQ(SoughtItems().size(), 3u);
    // The item keeps its entry and rectangle, but only the scene shows there.
    EXPECT_TRUE(Shows(CenterOf(Item(0).rcItem), PLAIN_SCENE_COLOR));
    FinishLevel();
    EXPECT_FALSE(pLevel2D->IsInterlude());
    EXPECT_THAT(ReadLog(), HasSubstr("Data/M3/0480/Level.ini describes no board that can be played"));
}

TEST_F(CDamagedDataTest, AHudWithNothingButAnEmptyClockFailsTheLevel)
{
    // Both clock pictures share a rectangle, and colour 0 leaves the second without any visible
    // pixel. The time must run out all the same.
    WritePlainScreen("HUD", {{"time0", {220, 445, 300, 465}}, {"time-0", {220, 445, 300, 465}, 0}});
    LaunchIntoLevel();
    EXPECT_TRUE(WaitForState(GAME_STATE_LEVEL_FAILED));
}

TEST_F(CDamagedDataTest, AGarbageSaveFileGivesAFreshPlayer)
{
    // Not a file that SaveEncrypted could have written, so the defaults must stand: the name
    // "Player" and 5 hints.
    WriteTestFile(SAVE_FILE, std::string(160, 'x'));
    Launch();
    EXPECT_EQ(OSEnv.Slots[0].szName.View(), "Player");
    EXPECT_EQ(OSEnv.dwHints, 5u);
}

TEST_F(CDamagedDataTest, SavedValuesOutOfRangeAreBroughtBackIntoIt)
{
    // Nothing has run yet to create the folder of the save file.
    CreateDirectoryChain(SAVE_FILE);
    CIniFile save;
    // The numbered sections belong to the slots. Slot 7 becomes 0 and level -5 becomes 0, while
    // the valid score of 70 is kept.
    save.Parse("[Config]\nOSEnv.dwSlot=7\nOSEnv.Slots[1].szName=Ada\n[0]\nOSEnv.dwLvlNo=-5\nOSEnv.dwScore=70\n"
               "[1]\nOSEnv.dwLvlNo=4000\nOSEnv.dwHints=99\n");
    ASSERT_TRUE(save.SaveEncrypted(SAVE_FILE, "secret\n"));
    Launch();
    EXPECT_EQ(std::tuple(OSEnv.dwSlot, OSEnv.dwLvlNo, OSEnv.dwScore), std::tuple(0u, 0u, 70u));

    ReachMainMenu();
    TapMenuItem("welcome");
    // Slot 1 has to be picked before its values can be seen: level 4000 becomes 2, the last of
    // three, and 99 hints become 5.
    TapWidget(ProfileWidget(1, PROFILE_WIDGET_PICK));
    ASSERT_TRUE(StepUntil([] { return !pProfileDlg; }));
    EnterLevel();
    EXPECT_EQ(OSEnv.dwLvlNo, 2u);
    EXPECT_EQ(OSEnv.dwHints, 5u);
}
} // namespace
