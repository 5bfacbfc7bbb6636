/*
 * Runs the engine inside the test process, feeds it window messages and checks its frames, input,
 * pauses, modal loops and shutdown. The shared testGame records the hooks that the engine calls
 * and runs the functions that a test puts into onUpdate, onRender or onRelease. Tests on CAppTest
 * find the engine running, while those on CStartUpTest prepare files, hooks and options first and
 * then call StartEngine. Time comes from a clock that a test can move by hand, so durations are
 * compared to the millisecond.
 */
#include "Tests/Support/EngineTest.h"

#include "Common/App/Engine.h"
#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Config/UserConfig.h"
#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Input/Input.h"
#include "Common/Core/Input/TextInput.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Media/WMFile.h"
#include "Common/Core/Services/Display.h"
#include "Common/Core/Services/Messages.h"
#include "Common/Core/Services/Modal.h"
#include "Tests/Support/TestGame.h"

#include <AL/al.h>
#include <GLES2/gl2.h>

using namespace std::chrono_literals;
using namespace testing;

namespace
{
class CAppTest : public CEngineTest
{
    // Built before SetUp and destroyed after TearDown, so it spans whatever part of the engine's
    // life those two cover.
    CTestGameScope freshGame;
};

/// For the tests that start the engine themselves.
class CStartUpTest : public CAppTest
{
    // Empty in place of the inherited one, so that options and files can still be chosen before
    // the start.
    void SetUp() override {}
};

/// As an exit or a lost display would end the program from inside the game's release, or from another thread.
TEST_F(CStartUpTest, AnEndWhileTheShutdownRunsNeverRunsItTwice)
{
    for (const bool bOtherThread : {false, true})
    {
        SCOPED_TRACE(bOtherThread ? "on another thread" : "from inside");
        // Declared outside the hook, because the thread outlives the release and is joined after
        // StopEngine.
        std::thread other;
        // The steps after the release have run by the time it returns.
        const auto endAgain = [] {
            ShutdownEngine();
            EXPECT_FALSE(OSEnv.bEngineInit || pLog || pInput);
        };
        testGame.onRelease = [&] {
            if (!bOtherThread)
                return endAgain();
            other = std::thread(endAgain);
            // Gives the other thread time to get into ShutdownEngine while this one is still
            // inside the release.
            std::this_thread::sleep_for(200ms);
        };
        StartEngine();
        StopEngine();
        // Joinable in the second pass only. Destroying a thread that is still joinable would end
        // the whole test program.
        if (other.joinable())
            other.join();
        EXPECT_EQ(std::ranges::count(testGame.calls, "GameRelease"), 1);
        // A dot matches line breaks too in these expressions, so the second pattern finds two
        // stops anywhere in the log.
        EXPECT_THAT(ReadLog(), AllOf(HasSubstr("Log stopped"), Not(ContainsRegex("Log stopped.*Log stopped"))));
        // The next pass counts its releases from none again.
        testGame.calls.clear();
    }
}

TEST_F(CStartUpTest, RunsTheHooksInOrderAndKeepsTheConfiguration)
{
    setenv("LC_ALL", "sv_SE.UTF-8", 1);
    // The saved 4 wins over the option's a0 in the end, but the log line further down shows that
    // a0 was in force at first.
    WriteTestFile("user/QXR/QOVA/QOVA.cfg.txt", "[Config]\nDIPSW=4\n");
    StartEngine("-dipsw=a0");
    EXPECT_EQ(OSEnv.dwDIPSW, 4u);
    // A second start and, below, a second shutdown must do nothing: each hook is expected once in
    // the list.
    InitEngine();
    StopEngine();
    ShutdownEngine();

    EXPECT_THAT(testGame.calls, ElementsAre("ChooseResolution 1136x640", "GamePreInit", "GameInit", "GameRelease"));
    EXPECT_THAT(ReadLog(), ContainsRegex("KETL built on .*Build\n.*SDK: 9, Emulator, sv\n[0-9]+ CPU core\\(s\\)\n"
                                         "Platform: Mobile Emulator\nDIP switch is 0x000000a0\n.*Log stopped"));
    EXPECT_THAT(ReadTestFile(szCfgPath.View()), HasSubstr("DIPSW"));
    EXPECT_FALSE(OSEnv.bEngineInit || pLog || pInput || pConfig);
}

TEST_F(CStartUpTest, TheCommandLineBeatsTheOptionFileWhichBeatsTheCommandFile)
{
    testGame.cmdFileLine = "-f=1 -w=100 -h=100 -dipsw=2\r\n";
    WriteTestFile("PVRShellCL.txt", "-w=200\r\n-h=200\n");
    // The capital W counts as w, and the zero, negative, wordy, empty and unknown options change
    // nothing. So the width is 320 from here, the height 200 from PVRShellCL.txt, and the DIP
    // switch 2 from the game's command file.
    StartEngine("-W=320 -w=0 -h=-5 -h=tall -h -unknown=1");

    EXPECT_FALSE(OSEnv.bFullscreen);
    EXPECT_EQ(GetClientSize(), (POINT{320, 200}));
    EXPECT_EQ(OSEnv.dwDIPSW, 2u);
}

TEST_F(CStartUpTest, FullScreenTakesTheMonitorsSizeBeforeTheGameChooses)
{
    StartEngine("-f=1 -w=320 -h=200");
    const RECT rc = miMonitor.rcBounds;
    // The right and bottom edges serve as width and height, which holds for a monitor whose bounds
    // begin at 0,0.
    EXPECT_EQ(testGame.calls[0], "ChooseResolution " + std::to_string(rc.right) + 'x' + std::to_string(rc.bottom));
    EXPECT_EQ(static_cast<int32_t>(OSEnv.dwWidth), rc.right);

    Send(WM_SYSKEYDOWN, VK_RETURN);
    EXPECT_TRUE(OSEnv.bFullscreen) << "Enter without Alt";
    // Set only after the plain Enter, because until then the width is still the monitor's and the
    // check would fail.
    testGame.onUpdate = [] { EXPECT_EQ(OSEnv.dwWidth, 320u) << "in the very frame of the switch"; };
    Send(WM_SYSKEYDOWN, VK_RETURN, KEY_CONTEXT_ALT);
    EXPECT_FALSE(OSEnv.bFullscreen);
}

TEST_F(CStartUpTest, TheSwapIntervalIsKeptWithoutVerticalSync)
{
    // At 60 frames a second, 60 frames take one second, and an interval of 2 doubles that. With 0
    // the clock does not move at all.
    for (const auto& [szOption, expected] : {std::pair("-s=0", 0ms), {"", 1000ms}, {"-s=2", 2000ms}})
    {
        StartEngine(std::string("-w=64 -h=64 ") + szOption);
        const auto start = GetUptime();
        StepFrames(60);
        // Rounded, because a sixtieth of a second is no whole number of clock ticks.
        EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(GetUptime() - start), expected) << szOption;
        StopEngine();
    }
}

TEST_F(CStartUpTest, QuitsAtTheFrameOrTimeLimit)
{
    // 0.49 seconds are 29.4 frames at 60 a second, so the limit is reached with the 30th.
    for (const auto& [szOption, iExpected] : {std::pair("-frames=7", 7), {"-seconds=0.49", 30}})
    {
        int iFrames = 0;
        // The counter belongs to this pass, so the hook that refers to it is replaced before the
        // next start.
        testGame.onUpdate = [&] { ++iFrames; };
        StartEngine(std::string("-w=64 -h=64 ") + szOption);
        // A hundred messages are more than either limit needs, and the exact count shows that they
        // add no frames.
        for (int i = 0; i < 100; ++i)
            Send(WM_MOUSEMOVE, 0, PackPoint({i, i}));
        EXPECT_FALSE(IsRunning());
        EXPECT_EQ(iFrames, iExpected) << szOption << ": a message is no frame";
        StopEngine();
    }
}

TEST_F(CStartUpTest, TheLimitsAndScreenshotsReachIntoAModalLoop)
{
    testGame.onUpdate = [] { RunModalLoop(nullptr, ErrorScreenRender, false); };
    // Frame 5 comes before both limits: the one is 7 frames, the other 0.2 seconds or 12 frames.
    for (const char* szOption : {"-frames=7", "-seconds=0.2"})
    {
        StartEngine(std::string("-w=64 -h=64 -screenshot=5 ") + szOption);
        StepFrames(100);
        EXPECT_FALSE(IsRunning()) << szOption;
        EXPECT_EQ(testGame.calls.back(), "GameRelease");
        // Removing returns false for a missing file, so this checks the screenshot and also clears
        // it away for the next pass.
        EXPECT_TRUE(std::filesystem::remove("Frame0005.png"));
        StopEngine();
    }
}

TEST_F(CStartUpTest, SavesTheAskedFramesUpright)
{
    testGame.onRender = [] {
        glEnable(GL_SCISSOR_TEST);
        // OpenGL counts rows from the bottom, so this is the upper half of the 64 rows. A picture
        // saved upside down would begin with a pixel that is not red.
        glScissor(0, 32, 64, 32);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    StartEngine("-w=64 -h=64 -screenshot=2-3");
    StepFrames(6);

    EXPECT_EQ(RunTool("ls *.png"), "Frame0002.png\nFrame0003.png\n");
    const std::string pixels = RunTool("ffmpeg -v error -i Frame0003.png -f rawvideo -pix_fmt rgb24 -");
    ASSERT_EQ(pixels.size(), 64u * 64 * 3);
    // The length is given because the text holds zero bytes, at which a plain literal would be cut
    // to one byte.
    EXPECT_EQ(pixels.substr(0, 3), std::string("\xff\0\0", 3));
    EXPECT_NE(pixels.substr(pixels.size() - 3), pixels.substr(0, 3));
}

TEST_F(CAppTest, ClicksShorterThanAFrameAreAllSeenWhereTheyHappened)
{
    std::vector<POINT> taps;
    // At most one tap is noted per update, so three clicks in one frame would leave a single
    // entry.
    testGame.onUpdate = [&] {
        if (pInput->Drag[0].bReleased)
            taps.push_back(pInput->Drag[0].ptLast);
    };
    // With a client area of 1136x640, the second click hits the very last pixel.
    const std::vector<POINT> clicks = {{7, 9}, {1135, 639}, {283, 101}};
    for (const POINT pt : clicks)
        for (const uint32_t dwMessage : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP})
            PostWindowMessage(dwMessage, 0, PackPoint(pt));
    // All nine messages are queued by now. Three clicks need at least three frames to be told
    // apart, and six leave some room.
    StepFrames(6);
    EXPECT_EQ(taps, clicks);
}

TEST_F(CAppTest, ADragGoesOnOutsideTheWindow)
{
    Drag({10, 10}, {-30, 700});
    EXPECT_TRUE(pInput->Drag[0].bReleased);
    // The x coordinate must stay negative on its way through the message instead of turning into a
    // large positive one.
    EXPECT_EQ(pInput->Drag[0].ptLast, (POINT{-30, 700}));
    EXPECT_FALSE(pOSWrap->state.bPointerInside);
}

TEST_F(CAppTest, AnEmptySizeIsIgnored)
{
    Send(WM_SIZE, 0, PackPoint({0, 0}));
    EXPECT_EQ(OSEnv.dwWidth, 1136u);
    // A square counts as portrait.
    Send(WM_SIZE, 0, PackPoint({300, 300}));
    EXPECT_TRUE(OSEnv.bPortrait);
    EXPECT_EQ(testGame.calls.back(), "OnScreenResize 300x300");
}

TEST_F(CAppTest, TypingArrivesInTheActiveCodePage)
{
    SetTextInput("", true);
    OSEnv.szEncoding = "windows-1251";
    // In windows-1251 U+0416 is the byte C6, while the accented letter and the emoji have no place
    // there and are dropped. The backspace then takes the b, and what is typed after Return no
    // longer arrives.
    TypeText(U"a\u0416\u00e9\U0001F600b");
    PressKey(VK_BACK);
    PressKey(VK_RETURN);
    TypeText(U"c");
    EXPECT_EQ(szTextInput.View(), "a\xc6");
}

TEST_F(CAppTest, BackWarnsFirstAndQuitsOnASecondPressWithinThreeSeconds)
{
    // Static, because the notice callback is a plain function pointer and its lambda can capture
    // nothing. It is reset for a repeated run.
    static int iNotices;
    iNotices = 0;
    OSEnv.pfnNotice = [](std::string_view text) { iNotices += text == "IDS_BACK_QUIT_GAME"; };
    SetFrameRate(10);

    OSEnv.bBackKey = false;
    PressKey(VK_ESCAPE);
    // Reads the key and clears it at once, so that it does not linger into the presses below.
    EXPECT_EQ(std::exchange(OSEnv.dwKeyBack, 0), 1u) << "left to the game";

    OSEnv.bBackKey = true;
    for (const int iExpected : {1, 2})
    {
        // At ten frames a second these are three seconds, so the second press comes too late to
        // quit and warns again.
        StepFrames(30);
        PressKey(VK_ESCAPE);
        EXPECT_EQ(iNotices, iExpected);
    }
    // 2.6 seconds, which leaves the next press within the three.
    StepFrames(26);
    ASSERT_TRUE(IsRunning());
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(IsRunning());
    EXPECT_EQ(testGame.calls.back(), "GameRelease");
}

TEST_F(CAppTest, LosingTheFocusPausesUntilItReturns)
{
    constexpr uint32_t PLAYING = 7;
    OSEnv.dwState = PLAYING;
    StepFrames(5);
    const uint32_t dwTicks = pTimer->dwTicks;
    // Plays the game's part: the engine reports the lost focus through dwState, and the game
    // answers with its own pause.
    testGame.onUpdate = [] {
        if (OSEnv.dwState == GAME_STATE_FOCUS_LOST)
            OSEnv.dwState = GAME_STATE_PAUSED;
    };

    Send(WM_KILLFOCUS);
    // A repeated loss must not replace the remembered state, or the paused state would come back
    // instead of 7.
    Send(WM_KILLFOCUS);
    EXPECT_EQ(OSEnv.dwState, GAME_STATE_PAUSED);
    EXPECT_EQ(pTimer->dwTicks, dwTicks);

    // An hour away must not count as play: three ticks at most may have passed.
    clock.Advance(1h);
    Send(WM_SETFOCUS);
    EXPECT_EQ(OSEnv.dwState, PLAYING);
    EXPECT_EQ(OSEnv.dwStateTicks, dwTicks);
    EXPECT_LE(pTimer->dwTicks, dwTicks + 3);
    EXPECT_FALSE(OSEnv.bPaused || pTimer->bPaused);
}

TEST_F(CAppTest, APauseMutesTheSoundAndThePlayersThatThereAre)
{
    // The pause has to cope with an empty player.
    pMusic[1].reset();
    const auto listenerGain = [] {
        // No gain can be negative, so a query that fails is not mistaken for silence.
        float fGain = -1;
        alGetListenerf(AL_GAIN, &fGain);
        return fGain;
    };

    Send(WM_KILLFOCUS);
    EXPECT_TRUE(OSEnv.bPaused);
    EXPECT_EQ(listenerGain(), 0);
    Send(WM_SETFOCUS);
    EXPECT_FALSE(OSEnv.bPaused);
    EXPECT_GT(listenerGain(), 0);
}

TEST_F(CAppTest, AMinimisedWindowRestsAndComesBackWithAFrameOfNormalLength)
{
    int iFrames = 0;
    testGame.onUpdate = [&] { ++iFrames; };
    StepFrames(5);
    PostWindowMessage(WM_KILLFOCUS);
    PostWindowMessage(WM_SIZE, SIZE_MINIMIZED);
    const auto start = GetUptime();
    const uint32_t dwFrames = pOSWrap->state.dwFrame;
    // Turns of the loop rather than frames: these 50 must last four seconds or more, 80 ms each on
    // average, where frames would take under one.
    RunTurns(50);
    EXPECT_EQ(iFrames, 5 + 1) << "only the pause's own frame";
    EXPECT_EQ(pOSWrap->state.dwFrame, dwFrames);
    EXPECT_TRUE(OSEnv.bPaused && pTimer->bPaused);
    EXPECT_GE(GetUptime() - start, 4s);

    // Shown again, but without the focus: the game draws its pause behind the other window.
    Send(WM_SIZE, SIZE_RESTORED, PackPoint({1136, 640}));
    EXPECT_EQ(iFrames, 7);
    // The first frame after the rest must not be stretched by the seconds spent resting.
    EXPECT_FLOAT_EQ(OSEnv.fFI, 1);
    EXPECT_TRUE(OSEnv.bPaused);
}

TEST_F(CStartUpTest, TheTimeLimitEndsAMinimisedGameOnTime)
{
    StartEngine("-w=64 -h=64 -seconds=1");
    const auto start = GetUptime();
    PostWindowMessage(WM_SIZE, SIZE_MINIMIZED);
    RunTurns(100);
    EXPECT_FALSE(IsRunning());
    // The rest may not overshoot the limit, even by part of a wait.
    EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(GetUptime() - start), 1s);
}

TEST_F(CStartUpTest, AModalLoopRestsTooWhileTheWindowIsMinimised)
{
    static int iModalFrames;
    iModalFrames = 0;
    testGame.onUpdate = [] { RunModalLoop([] { ++iModalFrames; }, nullptr, false); };
    StartEngine("-w=64 -h=64 -seconds=1");
    const auto start = GetUptime();
    StepFrames();
    PostWindowMessage(WM_SIZE, SIZE_MINIMIZED);
    StepFrames();
    EXPECT_FALSE(IsRunning()) << "the time limit ends the loop";
    EXPECT_EQ(iModalFrames, 1) << "only the frame that took the message";
    EXPECT_LT(GetUptime() - start, 1.1s);
}

TEST_F(CAppTest, AModalLoopRunsItsOwnCallbacksUntilTheyEndIt)
{
    int iGameFrames = 0;
    testGame.onUpdate = [&] {
        // Only the first update opens the loop, or the frame after the tap would open it again.
        if (++iGameFrames == 1)
            RunModalLoop([] { OSEnv.bModal = !pInput->Drag[0].bReleased; }, ErrorScreenRender, false);
    };
    StepFrames(5);
    EXPECT_TRUE(OSEnv.bModal);
    Tap({5, 5});
    EXPECT_FALSE(OSEnv.bModal);
    EXPECT_EQ(iGameFrames, 1);
    StepFrames();
    EXPECT_EQ(iGameFrames, 2);
}

TEST_F(CAppTest, ASystemBoxWithoutADisplayDeclines)
{
    static int32_t iAnswer;
    for (const auto& [iButtons, iExpected] : {std::pair(MSGBOX_OK, 0), {MSGBOX_YES_NO, 0}, {3, -1}})
    {
        // None of the expected answers, so a callback that did not run would show.
        iAnswer = 99;
        ShowPlatformMessageBox("Well?", MSGBOX_QUESTION, iButtons, [](int32_t iResult) { iAnswer = iResult; });
        EXPECT_EQ(iAnswer, iExpected);
    }
}

TEST(CReloadTest, OnlyALanguageChangeThatIsStillPendingRelaunchesTheProgram)
{
    // L: the language cheat, F: the full-screen switch, M: the menus are laid out anew.
    const std::pair<std::string_view, bool> cases[] = {
        {"F", false}, {"LF", true}, {"FL", true}, {"LMF", false}, {"LFM", false},
    };
    for (const auto& [steps, bExpected] : cases)
    {
        OSEnv.bReload = false;
        for (const char step : steps)
        {
            // Laying out the menus serves the request: after "LM" the F stands alone and
            // relaunches nothing, while in "FL" and "LF" the language change is still open.
            if (step == 'M')
                OSEnv.bReload = false;
            else
                RequestReload(step == 'L');
        }
        EXPECT_EQ(IsRelaunchPending(), bExpected) << steps;
    }
    // OSEnv is global, and there is no fixture here to put it back for the next test.
    OSEnv.bReload = false;
}
} // namespace
