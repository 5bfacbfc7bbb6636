/*
 * Drives the main and pause menus of the running game with taps, keys and window messages. The
 * fixture stops at the main menu, and the tests then read back the images, positions and texts of
 * items, the settings and the files written. Before positions are compared, a new window size is
 * followed by a reload or by a change of menu, as that is when items are laid out.
 */
#include "Common/App/Engine.h"
#include "Common/Core/Services/Display.h"
#include "Common/Interface/Alerts/Notice.h"
#include "Game/Menu/HowTo.h"
#include "Game/Setup/Audio.h"
#include "Game/Setup/Resolution.h"
#include "Tests/Game/Support/PlainGameTest.h"

namespace
{
class CMenuTest : public CPlainGameTest
{
protected:
    void SetUp() override
    {
        Launch();
        ReachMainMenu();
    }

    /// Fades to the credits and back, which loads the menu anew.
    void ReloadMenu()
    {
        TapMenuItem("followus");
        ASSERT_TRUE(WaitForState(GAME_STATE_CREDITS));
        TapAnywhere();
        ASSERT_TRUE(WaitForState(GAME_STATE_MAIN_MENU));
    }
};

TEST_F(CMenuTest, AButtonShowsItsPressedImageWhileHeldAndIgnoresADrag)
{
    const POINT ptPlay = {335, 95};
    EXPECT_TRUE(Shows(ptPlay, 0xff806040));
    PressAt(ptPlay);
    EXPECT_TRUE(Shows(ptPlay, 0xff406080));
    // Once the pointer has left the button, letting go further on must not count as a click. A
    // click on play would leave the main menu, and the second of waiting gives that time to
    // happen.
    MoveTo({100, 95});
    EXPECT_TRUE(Shows(ptPlay, 0xff806040));
    MoveTo({360, 95});
    ReleaseAt({360, 95});
    WaitSeconds(1);
    EXPECT_EQ(OSEnv.dwState, GAME_STATE_MAIN_MENU);
}

TEST_F(CMenuTest, TogglesShowTheirSettingAlsoAfterARestart)
{
    // 0.7 is neither off nor full, so a 0 after the restart has to come from the tap. Music is
    // tapped twice and must be back at full.
    SetSoundVolume(0.7f);
    TapMenuItem("sound");
    TapMenuItem("music");
    TapMenuItem("music");
    Restart();
    EXPECT_EQ(GetSoundVolume(), 0);
    EXPECT_EQ(GetMusicVolume(), 1);
    // For sound and music _1 is the image for off, while for full screen _1 means on.
    EXPECT_EQ(FindMenuItem("sound")->szName.View(), "btn_sound_1");
    EXPECT_EQ(FindMenuItem("music")->szName.View(), "btn_music_0");
}

TEST_F(CMenuTest, FullScreenIsRememberedAndRebuildsTheMenuInTheSameResolution)
{
    TapMenuItem("fullscreen");
    StepFrames(3);
    EXPECT_EQ(ReadTestFile("user/QXR/QOVA/QOVA.cmd.txt"), "-f=1\r\n");
    // The flag is down after three frames, so no rebuild is still waiting.
    EXPECT_FALSE(OSEnv.bReload);
    EXPECT_EQ(FindMenuItem("fullscreen")->szName.View(), "btn_fullscreen_1");
    EXPECT_EQ(szResFolder.View(), "0480");
    EnterLevel();
}

TEST_F(CMenuTest, AnchoredItemsStayInSightOfANarrowWindow)
{
    Send(WM_SIZE, 0, PackPoint({640, 480}));
    ASSERT_EQ(dwMenuWidth, 640u);
    OSEnv.bReload = true;
    StepFrames();
    // Sound and full screen keep 108 to either side of play, at 436 and 220.
    EXPECT_EQ(FindMenuItem("play")->rcItem.left, 328);
    EXPECT_EQ(FindMenuItem("sound")->rcItem.left, 328 + 108);
    EXPECT_EQ(FindMenuItem("fullscreen")->rcItem.left, 328 - 108);
}

TEST_F(CMenuTest, ImpatientTapsDoNotKeepTheHowToFromClosing)
{
    TapMenuItem("howto");
    // The tapping goes on while the panel closes. A tap that began the closing anew would keep it
    // open through all 30.
    for (int iTaps = 0; iTaps < 30 && pHowTo->IsShown(); ++iTaps)
        TapMenuItem("close");
    EXPECT_FALSE(pHowTo->IsShown());
}

TEST_F(CMenuTest, BackAnswersNoToTheQuestionsAndClosesTheHowToWithoutReachingTheMenu)
{
    // Without progress the reset asks nothing, and the check for a question would fail.
    OSEnv.dwScore = 100;
    for (const char* szAction : {"quit", "reset", "howto"})
    {
        // The main menu answers Back with a notice, so a notice in this loop betrays a press that
        // went through to it.
        bNotice = false;
        TapMenuItem(szAction);
        ASSERT_TRUE(OSEnv.bMsgBox || pHowTo->IsShown()) << szAction;
        WaitSeconds(0.5);
        PressKey(VK_ESCAPE);
        EXPECT_TRUE(StepUntil([] { return !OSEnv.bMsgBox && !pHowTo->IsShown(); }, 30)) << szAction;
        WaitSeconds(1);
        EXPECT_TRUE(IsRunning());
        EXPECT_EQ(OSEnv.dwScore, 100u) << "the answer was no";
        EXPECT_FALSE(bNotice) << "the press went on to the menu after " << szAction;
    }
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(bNotice) << "the menu has Back again";
}

TEST_F(CMenuTest, ThePauseMenuFollowsAScreenThatNarrowedDuringTheLevel)
{
    EnterLevel();
    ReadEverything();
    Send(WM_SIZE, 0, PackPoint({640, 480}));
    OSEnv.bReload = true;
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitForState(GAME_STATE_PAUSE_MENU));
    EXPECT_EQ(FindMenuItem("sound")->rcItem.left, 328 + 108);
}

TEST_F(CMenuTest, AltEnterInALevelLaysOutThePauseMenuAnewAndLeavesNoRelaunch)
{
    EnterLevel();
    ReadEverything();
    Send(WM_SYSKEYDOWN, VK_RETURN, KEY_CONTEXT_ALT);
    StepFrames();
    ASSERT_TRUE(OSEnv.bFullscreen);
    // No reload is asked for by hand here: the pause menu has to take up the narrower size when it
    // opens.
    Send(WM_SIZE, 0, PackPoint({640, 480}));
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitForState(GAME_STATE_PAUSE_MENU));
    EXPECT_EQ(FindMenuItem("sound")->rcItem.left, 328 + 108);
    EXPECT_FALSE(IsRelaunchPending()) << "closing the window now ends the game";
}

TEST_F(CMenuTest, SurvivesAWindowThatIsPulledToASliver)
{
    // The last size gives room again, and the play button must show in the same spot as at the
    // start.
    for (const POINT ptSize : {POINT{856, 2}, {2, 480}, {856, 480}})
        Send(WM_SIZE, 0, PackPoint(ptSize));
    EXPECT_TRUE(Shows({335, 95}, 0xff806040));
}

TEST_F(CMenuTest, StoreButtonsShowOnlyWithTheirSwitchesAndMakeRoomForEachOther)
{
    EXPECT_FALSE(FindMenuItem("moregames"));
    OSEnv.dwDIPSW |= DIPSW_MORE_GAMES | DIPSW_BOOK;
    // Both buttons have the same place in the file, from 300 to 400. When both are shown they part
    // by 75 to each side, to 225 and 375, which leaves a gap of 50.
    const RECT rc = {300, 200, 400, 240};
    WritePlainScreen("MenuMainPC", {{"btn_upsell_0", rc}, {"btn_book_0", rc}, {"btn_play_quit_0", {0, 0, 50, 50}}});
    // The screen file was written after the menu had been loaded, so it takes a new load to see
    // it.
    ReloadMenu();
    EXPECT_EQ(FindMenuItem("upsell")->rcItem.left, 225);
    EXPECT_EQ(FindMenuItem("book")->rcItem.left, 375);
    EXPECT_EQ(FindMenuItem("quit")->szText.View(), "Quit");
    TapMenuItem("upsell");
    EXPECT_EQ(OpenedAddress(), "https://store.example.com/apps/QOVA");
}

TEST_F(CMenuTest, TheHowToTurnsItsPagesInARingFromTheEndOfItsFile)
{
    TapMenuItem("howto");
    // Left from the page that opens first leads round to e, and right from there back to a.
    for (const auto& [szAction, szPage] :
         {std::pair("left", "e_picture"), {"right", "a_picture"}, {"right", "b_picture_body"}})
    {
        TapMenuItem(szAction);
        EXPECT_EQ(FindMenuItem("picture")->szName.View(), szPage);
    }
    WaitSeconds(0.5);
    EXPECT_TRUE(Shows({400, 390}, 0xff402020)) << "a page of text shows no image";

    PressKey(VK_ESCAPE);
    // In the main menu two presses of Back quit, so this second one must not reach it while the
    // how-to closes.
    PressKey(VK_ESCAPE);
    ReadEverything();
    WaitSeconds(1);
    EXPECT_EQ(OSEnv.dwState, GAME_STATE_MAIN_MENU) << "Back does not quit from the how-to";
}
} // namespace
