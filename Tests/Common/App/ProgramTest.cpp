/// The engine as a process: its exit status, its crashes, and its window under a real window manager.
#include "Common/Core/Config/Manifest.h"
#include "Platform/System/Process.h"
#include "Tests/Support/Desktop.h"
#include "Tests/Support/EngineTest.h"
#include "Tests/Support/Listening.h"

#include <chrono>
#include <csignal>
#include <sstream>
#include <thread>

using namespace testing;

namespace
{
// Relative to the test's folder, in which the probe works too.
constexpr const char* LOG_FILE = "user/QXR/QOVA/QOVA.log.txt";
constexpr const char* DUMP_FILE = "user/QXR/QOVA/QOVA.dmp";

// The program's path is quoted for the shell, so it may hold spaces. The options stay bare, which
// lets a caller add a redirection such as 2>&1.
std::string Probe(const std::string& options)
{
    return "'" + GetExecutableFolder() + "engine-probe' " + options;
}

// Counts without overlap: "aa" is found twice in "aaaa". The part must not be empty, since the
// search would then stay where it is.
size_t CountOf(std::string_view text, std::string_view part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

/// The game was released once, the log stopped once and last, and nothing was reported as a crash.
void ExpectOrderlyEnd(CChildProcess& probe)
{
    // Waits before reading, so that the output and the log are complete. An empty status is
    // unequal to 0 and fails as well.
    const std::optional<int> status = probe.Wait();
    const std::string output = probe.Output();
    // Short of the start-up lines, which would bury the reason.
    EXPECT_TRUE(status == 0 && CountOf(output, "released") == 1 && output.find("CRASH") == std::string::npos)
        << "status " << (status ? std::to_string(*status) : "none") << ", output ending in:\n"
        << output.substr(output.size() - std::min<size_t>(output.size(), 2000));
    const std::string log = ReadTestFile(LOG_FILE);
    // The dollar sign stands for the end of the whole text, so nothing may follow the stop line.
    EXPECT_THAT(log, ContainsRegex("--- Log stopped on [^\n]* ---\n$"));
    EXPECT_EQ(CountOf(log, "Log stopped"), 1u);
    EXPECT_FALSE(std::filesystem::exists(DUMP_FILE));
}

class CProgramTest : public CEngineTest
{
protected:
    void SetUp() override
    {
        // An empty manifest is enough to make the probe keep the test's folder. Without one it
        // works from the folder of its own program.
        WriteTestFile(META_FILE, "");
        // Probes inherit the environment, so none of them can open a window on the desktop of
        // whoever runs the tests.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
};

TEST_F(CProgramTest, HelpListsTheOptionsOfEngineAndShell)
{
    EXPECT_THAT(RunTool(Probe("-help")), AllOf(HasSubstr("-dipsw=HEX"), HasSubstr("-screenshot=A-B")));
    // The help must end the program before a log is begun.
    EXPECT_FALSE(std::filesystem::exists(LOG_FILE));
}

TEST_F(CProgramTest, WorksFromItsOwnFolderWhereThereIsNoManifest)
{
    EXPECT_THAT(RunTool(Probe("-frames=5 2>&1")), HasSubstr("released in " + folder.string()));

    std::filesystem::create_directory("elsewhere");
    // Now the program lies in the test's folder and is started from one without a manifest. The
    // line break in the expected text rules out a path that goes on into "elsewhere".
    std::filesystem::copy(GetExecutableFolder() + "engine-probe", "probe");
    EXPECT_THAT(RunTool("cd elsewhere && ../probe -frames=5 2>&1"), HasSubstr("released in " + folder.string() + '\n'));
}

TEST_F(CProgramTest, InterruptTerminateAndHangUpShutDownInOrderEvenInsideAModalLoop)
{
    for (const auto& [iSignal, szOptions] :
         {std::pair(SIGINT, ""), {SIGTERM, ""}, {SIGTERM, "-do=modal"}, {SIGHUP, ""}, {SIGHUP, "-do=modal"}})
    {
        SCOPED_TRACE(std::to_string(iSignal) + ' ' + szOptions);
        CChildProcess probe(Probe(szOptions));
        // The size is reported by a game that is up, so the signal meets it running and not during
        // its start.
        ASSERT_TRUE(probe.Prints("size"));
        probe.Signal(iSignal);
        ExpectOrderlyEnd(probe);
    }
}

TEST_F(CProgramTest, AHangUpLeavesAGameThatWasStartedToOutliveItsTerminal)
{
    // nohup starts the program with SIGHUP ignored and is replaced by it, so the signals below
    // reach the probe itself.
    CChildProcess probe("nohup " + Probe(""));
    ASSERT_TRUE(probe.Prints("size"));
    probe.Signal(SIGHUP);
    // Half a second for a wrong reaction to show. The orderly end on SIGTERM then proves that the
    // game was still alive.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_THAT(probe.Output(), Not(HasSubstr("released")));
    probe.Signal(SIGTERM);
    ExpectOrderlyEnd(probe);
}

// The redirections work from left to right: errors go into the pipe first, and then normal output
// goes to probe.txt. So it is the error stream that loses its reader, and a later write to it
// raises SIGPIPE, which would end a program that leaves that signal at its default. PIPESTATUS is
// the reason for bash.
TEST_F(CProgramTest, AGameWhoseOutputNoLongerHasAReaderGoesOnToAnOrderlyEnd)
{
    // The reader ends at the first byte, and the probe is told to end two seconds later.
    CChildProcess pipeline("bash -c 'timeout --preserve-status -s TERM 2 \"" + GetExecutableFolder() +
                           "engine-probe\" 2>&1 >probe.txt | head -c 1 >/dev/null; echo status ${PIPESTATUS[0]}'");
    // This 0 is the status of the final echo. The probe's own is in the printed line, where
    // --preserve-status keeps timeout from putting its own in its place.
    EXPECT_EQ(pipeline.Wait(), 0);
    EXPECT_THAT(pipeline.Output(), HasSubstr("status 0"));
    EXPECT_THAT(ReadTestFile("probe.txt"), HasSubstr("released"));
    EXPECT_THAT(ReadTestFile(LOG_FILE), ContainsRegex("--- Log stopped on [^\n]* ---\n$"));
}

TEST_F(CProgramTest, AnExitFromInsideTheRunningGameOrItsShutdownShutsDownInOrder)
{
    for (const char* szDeed : {"exit", "exit-on-release-elsewhere"})
    {
        SCOPED_TRACE(szDeed);
        CChildProcess probe(Probe(std::string("-do=") + szDeed));
        ExpectOrderlyEnd(probe);
    }
}

TEST_F(CProgramTest, AnExitOnAnotherThreadWhileTheEngineShutsDownEndsTheProgramAloneOnceTheShutdownIsThrough)
{
    CChildProcess probe(Probe("-do=exit-elsewhere-on-release"));
    // 3 tells this exit from the 0 of an orderly end and the 1 of a failure or crash.
    EXPECT_EQ(probe.Wait(), 3);
    EXPECT_THAT(probe.Output(), AllOf(HasSubstr("released"), Not(HasSubstr("engine's thread exits"))));
    EXPECT_THAT(ReadTestFile(LOG_FILE), ContainsRegex("--- Log stopped on [^\n]* ---\n$"));
}

TEST_F(CProgramTest, AGameEndsInOrderWhileItsSoundDeviceNeverOpens)
{
    MakeTone("KETL/Assets/Tune.mp3", 500, 1);
    // No one reads the pipe, so the device that writes into it never opens.
    RunTool("mkfifo unread");
    // Signal 0 stands for none: the second deed ends the game by itself.
    for (const auto& [szDeed, iSignal] : {std::pair("tune", SIGTERM), {"tune-exit", 0}})
    {
        SCOPED_TRACE(szDeed);
        CChildProcess probe("env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=unread " + Probe(std::string("-do=") + szDeed));
        // Ends the game only once the opening of the device has begun. Opening a named pipe for
        // writing blocks until it has a reader, so that opening is still going on during the
        // shutdown.
        ASSERT_TRUE(probe.Prints("opening 1"));
        if (iSignal)
            probe.Signal(iSignal);
        ExpectOrderlyEnd(probe);
    }
}

TEST_F(CProgramTest, AnExitACrashOrAHangUpInAForkedCopyEndsOnlyTheCopy)
{
    for (const char* szDeed : {"copy-exit", "copy-crash", "copy-hangup"})
    {
        SCOPED_TRACE(szDeed);
        CChildProcess probe(Probe(std::string("-do=") + szDeed));
        // The copy has to end with status 1 while the original goes on.
        EXPECT_TRUE(probe.Prints("copy ended 1\n"));
        // The original must still answer. A copy that had run the shutdown as well would spoil the
        // counts of one release and one stopped log.
        probe.Signal(SIGTERM);
        ExpectOrderlyEnd(probe);
    }
}

TEST_F(CProgramTest, FailuresEndWithAMessageAndANonZeroStatus)
{
    // The percent sign has to come out as it is, which it would not if the message were used as a
    // format. The second case leaves SDL no display to open, and the third a driver without OpenGL
    // ES.
    const std::pair<std::string, std::string> cases[] = {
        {Probe("-do=fatal"), "QOVA: 100%s fatal"},
        {"env -u SDL_VIDEODRIVER " + Probe(""), "InitOS failed!"},
        {"env SDL_VIDEODRIVER=dummy " + Probe(""), "OpenGL ES 2.0"},
    };
    for (const auto& [command, message] : cases)
    {
        CChildProcess probe(command);
        EXPECT_EQ(probe.Wait(), 1) << command;
        EXPECT_THAT(probe.Output(), HasSubstr(message));
    }
}

TEST_F(CProgramTest, WithoutTheDefaultFontTheGameNeverStarts)
{
    // Relative, so this removes the fonts in the test's folder.
    std::filesystem::remove_all("Data/Res/Fnt");
    CChildProcess probe(Probe(""));
    EXPECT_EQ(probe.Wait(), 1);
    EXPECT_THAT(probe.Output(), AllOf(HasSubstr("application has to quit!"), Not(HasSubstr("released"))));
    // The log must still be closed after the error, although the game was not started.
    EXPECT_THAT(ReadTestFile(LOG_FILE), ContainsRegex("Critical error during initialization, quitting.*Log stopped"));
}

TEST_F(CProgramTest, APendingReloadStartsANewCopyWithoutArguments)
{
    // The new copy gets no arguments, so its frame limit has to come from this file, or it would
    // run on.
    WriteTestFile("PVRShellCL.txt", "-frames=5");
    // The pipe stays open until the second copy has ended too.
    const std::string output = RunTool(Probe("-do=relaunch 2>&1"));
    EXPECT_THAT(output, ContainsRegex("first run.*Log stopped.*Log started.*Log stopped"));
    // First and last place are the same, so the text was printed once: the second copy did not get
    // the "-do=relaunch" that would make it relaunch again.
    EXPECT_EQ(output.find("first run"), output.rfind("first run"));
}

/// The lines "SigBlk: MASK" and "SigIgn: MASK" that follow the word, in their order.
std::vector<std::string> SignalsOf(const std::string& output, const std::string& word)
{
    // The word and the blank after it are cut off, so that lists of different words can be
    // compared: "began SigIgn: 0" and "opened SigIgn: 0" both give "SigIgn: 0".
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);)
        if (line.starts_with(word + " Sig"))
            lines.push_back(line.substr(word.size() + 1));
    return lines;
}

// USR1 starts blocked, USR2 ignored and PIPE at its default, so each kind of change shows up in
// the masks: a SIGPIPE that is passed on as ignored would add a bit to SigIgn.
TEST_F(CProgramTest, TheWebPagesOpenerAndTheRelaunchedCopyBeginWithTheSignalsThatTheGameBeganWith)
{
    // Stands in for the real opener, since its folder comes first in PATH. The pattern picks
    // SigBlk and SigIgn out of the status, and sed replaces the shell, so it reports the signals
    // that the script was started with.
    WriteTestFile("bin/xdg-open", "#!/bin/sh\nexec sed -n 's/^Sig[BI]/opened &/p' /proc/self/status\n");
    // Without the right to execute, the search along PATH would pass over the script.
    std::filesystem::permissions("bin/xdg-open", std::filesystem::perms::owner_all);
    WriteTestFile("PVRShellCL.txt", "-frames=5");
    // The game ignores SIGPIPE while its window is up.
    const std::string start = "env --block-signal=USR1 --ignore-signal=USR2 --default-signal=PIPE PATH=\"" +
                              (folder / "bin").string() + ":$PATH\" ";

    const std::string opened = RunTool(start + Probe("-do=open 2>&1"));
    // Two empty lists would be equal too, so the number is checked before the comparison.
    ASSERT_EQ(SignalsOf(opened, "began").size(), 2u) << opened;
    EXPECT_EQ(SignalsOf(opened, "opened"), SignalsOf(opened, "began"));

    const std::vector<std::string> began = SignalsOf(RunTool(start + Probe("-do=relaunch 2>&1")), "began");
    // Two lines from each of the two copies, the first copy's in front.
    ASSERT_EQ(began.size(), 4u);
    EXPECT_EQ(std::vector(began.begin() + 2, began.end()), std::vector(began.begin(), began.begin() + 2));
}

struct tagCRASHCASE
{
    const char* szDeed;
    // Follows "Signal " in the log.
    const char* szName;
    const char* szTrace; ///< A regular expression.
};

// The inherited set-up leaves no display, so there is no desktop on which a box could wait for an
// answer, and the probe ends by itself.
class CCrashTest : public CProgramTest, public WithParamInterface<tagCRASHCASE>
{
};

TEST_P(CCrashTest, LeavesATraceInTheLogAndADump)
{
    const tagCRASHCASE& crash = GetParam();
    CChildProcess probe(Probe("-do=") + crash.szDeed);
    // The crash is handled and ends in an exit with status 1, not in a death by the signal.
    ASSERT_EQ(probe.Wait(), 1) << probe.Output();

    EXPECT_THAT(probe.Output(), HasSubstr("please send files:\n" + (folder / LOG_FILE).string() + '\n' +
                                          (folder / DUMP_FILE).string() + "\nto: "));
    // The missing stop line shows that a crash does not go through the ordinary shutdown.
    EXPECT_THAT(ReadTestFile(LOG_FILE),
                AllOf(HasSubstr("\n*** CRASH ***\nSignal " + std::string(crash.szName) + "\nTrace:\n"),
                      ContainsRegex(crash.szTrace), HasSubstr("Mini-dump written to"), Not(HasSubstr("Log stopped"))));
    // The dump has to be readable by a foreign tool. 256 hexadecimal digits ask for at least 128
    // bytes of a thread's stack.
    EXPECT_THAT(RunTool(std::string("obj2yaml ") + DUMP_FILE),
                AllOf(ContainsRegex("Platform ID: +Linux"), ContainsRegex("Module Name: +'[^\n]*/engine-probe'"),
                      ContainsRegex("ThreadList.*Stack:.*Content: +'?[0-9A-F]{256}"), HasSubstr("MemoryList"),
                      HasSubstr("Exception Code:")));
}

// For "write" the faulting function must be the first line of the trace, with no frame of the
// handler before it. The recursions want two neighbouring lines of the same function. A thread
// that has used up its stack can run a handler only on an alternate signal stack.
constexpr tagCRASHCASE CRASH_CASES[] = {
    {"write", "Access Violation", "Trace:\n[^\n]*EngineProbe.cpp \\([0-9]+\\): WriteToNowhere\n.*OSWrap::StepFrame\n"},
    {"throw", "Unhandled Microsoft C++ Exception", "EngineProbe.cpp \\([0-9]+\\): ThrowUncaught\n"},
    {"abort", "Unknown", "abort\n.*: RunFrame\n"},
    {"overflow", "Access Violation", "RecurseForever\n[^\n]*RecurseForever\n"},
    {"thread", "Access Violation", "RecurseForever\n[^\n]*RecurseForever\n"},
};

// The deed becomes part of the test's name, so it must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Faults, CCrashTest, ValuesIn(CRASH_CASES), [](const auto& test) { return test.param.szDeed; });

// Gives each test a desktop of its own, on which xdotool plays the user and the probe's printed
// lines tell what reached the game.
class CWindowTest : public CProgramTest
{
protected:
    void SetUp() override
    {
        // Comes first because it removes DISPLAY, which xdotool and the probe need once the test's
        // desktop is up.
        CProgramTest::SetUp();
        ASSERT_TRUE(desktop.Start());
    }

    void TearDown() override
    {
        // The probe is empty when a test fails before starting one.
        if (HasFailure() && probe)
            std::cerr << probe->Output();
    }

    /// Starts the probe and waits until its window has the focus.
    void Open(const std::string& options)
    {
        probe.emplace(Probe(options));
        // A failure here leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        ASSERT_TRUE(probe->Prints("focus 1"));
        // Asked after the focus has been reported, since another window or none could be active
        // before.
        window = tagDESKTOPWINDOW::Active();
    }

    // Carries out an xdotool action and waits for the report. The added line break ties it to the
    // end of a line, so "zoom 1.2" is not met by "zoom 1.25".
    [[nodiscard]] bool Does(const std::string& action, const std::string& report)
    {
        RunTool("xdotool " + action);
        return probe->Prints(report + '\n');
    }

    /// The system box is the window that is named like the game's but smaller.
    static bool BoxHasFocus()
    {
        // Works for a game that fills the monitor of 1280x720. With no active window there is no
        // Geometry line, the last grep selects nothing and fails, and the answer is false.
        return std::system(
                   "xdotool getactivewindow getwindowgeometry 2>/dev/null | grep Geometry | grep -qv 1280x720") == 0;
    }

    /// The window that is named like the game's but is none of the sizes of the games that are running.
    static std::string FindBox(std::initializer_list<std::string_view> gameSizes)
    {
        std::string box;
        // Searches again until the box has come up. A search without a hit fails, which the "||
        // true" in the command turns into an empty list.
        const bool bFound = WaitUntil([&] {
            const std::string ids = RunTool("xdotool search --onlyvisible --name QOVA 2>/dev/null || true");
            // One window id per line; each line is cut at its break.
            for (size_t at = 0, end; (end = ids.find('\n', at)) != std::string::npos; at = end + 1)
            {
                const std::string id = ids.substr(at, end - at);
                const std::string geometry = RunTool("xdotool getwindowgeometry " + id);
                if (std::ranges::none_of(
                        gameSizes, [&](std::string_view size) { return geometry.find(size) != std::string::npos; }))
                    box = id;
            }
            return !box.empty();
        });
        // Empty when no box came in time, which callers have to check.
        return bFound ? box : "";
    }

    // Declared before the probe and so destroyed after it: the probe does not lose its display
    // while it is being cleared away.
    CDesktop desktop;
    std::optional<CChildProcess> probe;
    // Set by `Open`. A test that starts the probe directly has to fill it before use.
    tagDESKTOPWINDOW window;
};

TEST_F(CWindowTest, KeysMouseFocusAndTheCloseButtonReachTheGame)
{
    ASSERT_NO_FATAL_FAILURE(Open("-w=400 -h=300"));
    EXPECT_EQ(RunTool("xdotool getwindowname " + window.id), "QOVA\n");

    // Press and release are sent apart, so that the held state is seen as well.
    ASSERT_TRUE(Does("keydown Left", "left-arrow 1"));
    ASSERT_TRUE(Does("keyup Left", "left-arrow 0"));
    ASSERT_TRUE(Does("key Escape", "back 1"));
    // The backspace removes the x, and the shifted q arrives as a capital: Q, o, v.
    ASSERT_TRUE(Does("key shift+q o x BackSpace v", "text Qov"));
    // X numbers the left button 1 and the right one 3, which the game reports as 0 and 1.
    ASSERT_TRUE(Does(window.MouseTo({123, 45}) + " click 1", "release0 123,45"));
    ASSERT_TRUE(Does(window.MouseTo({7, 290}) + " click 3", "release1 7,290"));
    // X sends the wheel as buttons 4 and 5: three notches one way and one back leave two.
    ASSERT_TRUE(Does("click 4 click 4 click 4 click 5", "zoom 1.2"));

    ASSERT_TRUE(Does("windowminimize " + window.id, "paused 1"));
    ASSERT_TRUE(Does("windowactivate " + window.id, "paused 0"));

    // The window manager's key for the close button.
    ASSERT_TRUE(Does("key alt+F4", "released in " + folder.string()));
    EXPECT_EQ(probe->Wait(), 0);
}

TEST_F(CWindowTest, APressThatIsHandledAfterItsReleaseTakesNoGrab)
{
    ASSERT_NO_FATAL_FAILURE(Open("-w=400 -h=300"));
    // While the button is still down, the press takes it: a drag goes on outside the window.
    ASSERT_TRUE(Does(window.MouseTo({100, 100}) + " mousedown 1", "captured 1"));
    ASSERT_TRUE(Does("mouseup 1", "captured 0"));

    // A game that is busy elsewhere, as a slow machine's is, meets the press when the button is up again.
    const size_t seen = probe->Output().size();
    // While it is stopped the probe handles nothing, so the press and the release are both waiting
    // when it goes on.
    probe->Signal(SIGSTOP);
    RunTool("xdotool " + window.MouseTo({200, 150}) + " click 1");
    probe->Signal(SIGCONT);
    ASSERT_TRUE(probe->Prints("release0 200,150"));
    // Only what came after the stop counts, since the drag above has already printed "captured 1".
    EXPECT_THAT(probe->Output().substr(seen), Not(HasSubstr("captured 1")));
}

struct tagPLACECASE
{
    const char* szOptions;
    // The size in the options once more, as numbers for the check of the proportions.
    POINT asked;
};

// The first window is too wide for the desktop and the second too high; the other two would fit
// but are placed outside it.
constexpr tagPLACECASE PLACE_CASES[] = {
    {"-w=4000 -h=640", {4000, 640}},
    {"-w=640 -h=3000", {640, 3000}},
    {"-w=400 -h=300 -pos=-5000,-5000", {400, 300}},
    {"-w=400 -h=300 -pos=9000,300", {400, 300}},
};

TEST_F(CWindowTest, AWindowThatTheOptionsPutBeyondTheDesktopComesOntoItInItsOwnShape)
{
    const RECT rcDesktop = {0, 0, DESKTOP_SIZE.x, DESKTOP_SIZE.y};
    for (const auto& [szOptions, asked] : PLACE_CASES)
    {
        // The former window has to be gone before the next opens, or it could be taken for the
        // active one.
        probe.reset();
        ASSERT_NO_FATAL_FAILURE(Open(szOptions));
        RECT rcFrame;
        // The window may still be moved or resized after it has the focus, so its place is polled.
        const bool bInside = WaitUntil([&] {
            rcFrame = window.FrameRect();
            return rcFrame.left >= 0 && rcFrame.top >= 0 && rcFrame.right <= rcDesktop.right &&
                   rcFrame.bottom <= rcDesktop.bottom;
        });
        EXPECT_TRUE(bInside) << szOptions << ": the frame lies at " << rcFrame.left << ',' << rcFrame.top << " to "
                             << rcFrame.right << ',' << rcFrame.bottom;

        // The asked size where it fits; else as much of the desktop as it can have in the asked proportions.
        const RECT rc = window.ClientRect();
        const bool bAsAsked = POINT{rc.Width(), rc.Height()} == asked;
        const bool bFills = rcFrame.Width() == rcDesktop.Width() || rcFrame.Height() == rcDesktop.Height();
        // Zero for exactly the asked proportions. A pixel of width changes it by asked.y and a
        // pixel of height by asked.x, so the bound allows for rounding: 1270x203 for 4000x640
        // gives 812800 - 812000 = 800, which is below 4000.
        const int64_t iSkew = int64_t{rc.Width()} * asked.y - int64_t{rc.Height()} * asked.x;
        EXPECT_TRUE(bAsAsked || (bFills && std::abs(iSkew) < std::max(asked.x, asked.y)))
            << szOptions << ": " << rc.Width() << 'x' << rc.Height();
        const std::string output = probe->Output();
        // The last report counts, because the game may have been told other sizes before the
        // window settled.
        const size_t lastSize = output.rfind("size ");
        EXPECT_EQ(output.substr(lastSize, output.find('\n', lastSize) - lastSize),
                  "size " + std::to_string(rc.Width()) + ',' + std::to_string(rc.Height()))
            << szOptions << ": what the game was told";
    }
}

TEST_F(CWindowTest, AltEnterSwitchesBetweenTheMonitorAndTheWindowedSize)
{
    ASSERT_NO_FATAL_FAILURE(Open("-f=1 -w=400 -h=300"));
    EXPECT_THAT(probe->Output(), HasSubstr("size 1280,720\n"));

    ASSERT_TRUE(Does("key alt+Return", "size 400,300"));
    EXPECT_TRUE(window.GetsSize({400, 300}));
    ASSERT_TRUE(Does("key alt+Return", "size 1280,720"));
    EXPECT_TRUE(window.CoversMonitor());
    // Neither switch may look to the game like a lost focus.
    EXPECT_THAT(probe->Output(), Not(HasSubstr("paused 1")));
}

TEST_F(CWindowTest, AFullScreenWindowMakesWayForAnotherAndComesBack)
{
    ASSERT_NO_FATAL_FAILURE(Open("-f=1"));
    // Its new window takes the focus away, and it stays open until the test ends.
    const CChildProcess other(Probe("-w=200 -h=200"));
    ASSERT_TRUE(probe->Prints("paused 1"));
    // Being paused is not enough: a window that still covered the monitor would hide the other
    // one.
    EXPECT_TRUE(window.Disappears());

    ASSERT_TRUE(Does("windowactivate " + window.id, "paused 0"));
    EXPECT_TRUE(window.CoversMonitor());
}

/// The box blocks the game, so what the game showed by the time the box is up came before it.
constexpr const char* PAUSED_FOR_THE_BOX = "focus 0\npaused 1\nclock stopped\nmuted 1\n";
// Without a final line break, as `Does` adds it. The answer stands last because the game must be
// running again, with its sound, before the call for the box returns.
constexpr const char* BACK_FROM_THE_BOX = "focus 1\npaused 0\nclock running\nmuted 0\nanswer 1";

TEST_F(CWindowTest, TheSystemBoxPausesTheGameInPlaceWhileItIsUpAndGivesTheFocusBack)
{
    // Not through `Open`: the box takes the focus, so the active window is the game's only after
    // the box has closed.
    probe.emplace(Probe("-f=1 -do=ask"));
    ASSERT_TRUE(WaitUntil(BoxHasFocus));
    EXPECT_TRUE(probe->Prints(PAUSED_FOR_THE_BOX));

    EXPECT_TRUE(Does("key Return", BACK_FROM_THE_BOX));
    window = tagDESKTOPWINDOW::Active();
    EXPECT_TRUE(window.CoversMonitor());
    // The key reaches the game after the manager's word on the focus, which must not pause it again.
    EXPECT_TRUE(Does("key Escape", "back 1"));
    const std::string output = probe->Output();
    // Looks only at what follows the return, since the box itself has caused a "paused 1" before.
    EXPECT_THAT(output.substr(output.find(BACK_FROM_THE_BOX)), Not(HasSubstr("paused 1")));
}

/// A box that comes while another program has the focus gives the focus to nobody when it closes.
TEST_F(CWindowTest, AfterTheSystemBoxTheGameStaysPausedWhileAnotherProgramHasTheFocus)
{
    ASSERT_NO_FATAL_FAILURE(Open("-w=400 -h=300 -do=ask-on-usr1"));
    std::optional<CChildProcess> other(std::in_place, Probe("-w=200 -h=200"));
    ASSERT_TRUE(other->Prints("focus 1"));
    // The game must have lost the focus before the box is asked for, or the box would cause the
    // pause itself.
    ASSERT_TRUE(probe->Prints("paused 1\n"));

    probe->Signal(SIGUSR1);
    // Both games have windows of the same name, so both sizes are ruled out.
    const std::string box = FindBox({"400x300", "200x200"});
    ASSERT_FALSE(box.empty());
    ASSERT_TRUE(
        Does(tagDESKTOPWINDOW{box}.MouseTo({10, 10}) + " sleep 0.3 key --window " + box + " Return", "answer 1"));
    const std::string output = probe->Output();
    // From the last pause on, closing the box must not have set the game going again.
    EXPECT_THAT(output.substr(output.rfind("paused 1\n")), Not(HasSubstr("paused 0")));

    EXPECT_TRUE(Does("windowactivate " + window.id, "focus 1\npaused 0"));
}

TEST_F(CWindowTest, LosingTheDisplayUnderTheSystemBoxEndsTheGameOnce)
{
    probe.emplace(Probe("-f=1 -do=ask"));
    ASSERT_TRUE(WaitUntil(BoxHasFocus));
    // The box and the game lose their display together. The counts in `ExpectOrderlyEnd` would
    // show a shutdown that ran once for each.
    desktop.StopServer();
    ExpectOrderlyEnd(*probe);
}

TEST_F(CWindowTest, AFatalErrorAtStartUpWaitsInItsBoxWithoutAFrameOfTheGame)
{
    std::filesystem::remove_all("Data/Res/Fnt");
    probe.emplace(Probe("-f=1"));
    ASSERT_TRUE(WaitUntil(BoxHasFocus));
    RunTool("xdotool key Return");
    EXPECT_EQ(probe->Wait(), 1);
    // A game that had run frames behind the box would have reported its pause.
    EXPECT_THAT(probe->Output(), AllOf(HasSubstr("Critical error during initialization"), Not(HasSubstr("paused"))));
}

TEST_F(CWindowTest, ACrashAfterTheDisplayIsLostLeavesItsDumpAndTriesNoBox)
{
    ASSERT_NO_FATAL_FAILURE(Open("-w=400 -h=300 -do=crash-on-release"));
    // The close that follows from this runs the release, and the crash comes from there, when no
    // display is left for a box.
    desktop.StopServer();
    EXPECT_EQ(probe->Wait(), 1);
    // The text of a box that cannot be shown goes to the output under the game's name.
    EXPECT_THAT(probe->Output(), AllOf(HasSubstr("released"), HasSubstr("Sorry!"), Not(HasSubstr("QOVA: Sorry!"))));
    EXPECT_THAT(ReadTestFile(LOG_FILE), HasSubstr("Mini-dump written to"));
    EXPECT_TRUE(std::filesystem::exists(DUMP_FILE));
}

struct tagLOSSCASE
{
    const char* szName;
    /// Takes the display, or the terminal, away from the running game.
    void (*pfnLose)(CDesktop& desktop, CChildProcess& probe, const tagDESKTOPWINDOW& window);
};

class CLossTest : public CWindowTest, public WithParamInterface<tagLOSSCASE>
{
};

TEST_P(CLossTest, EndsTheGameAsACloseDoes)
{
    ASSERT_NO_FATAL_FAILURE(Open("-w=400 -h=300"));
    GetParam().pfnLose(desktop, *probe, window);
    ExpectOrderlyEnd(*probe);
}

// xkill cuts the program's connection to the display, while windowclose destroys the window and
// leaves the connection. The hang-ups leave the display alone.
const tagLOSSCASE LOSS_CASES[] = {
    {"xkill", [](CDesktop&, CChildProcess&, const tagDESKTOPWINDOW& window) { RunTool("xkill -id " + window.id); }},
    {"windowclose",
     [](CDesktop&, CChildProcess&, const tagDESKTOPWINDOW& window) { RunTool("xdotool windowclose " + window.id); }},
    {"serverend", [](CDesktop& desktop, CChildProcess&, const tagDESKTOPWINDOW&) { desktop.StopServer(); }},
    {"hangup", [](CDesktop&, CChildProcess& probe, const tagDESKTOPWINDOW&) { probe.Signal(SIGHUP); }},
    {"hangupminimised",
     [](CDesktop&, CChildProcess& probe, const tagDESKTOPWINDOW& window) {
         RunTool("xdotool windowminimize " + window.id);
         // The signal has to meet a game that already rests, so the pause is awaited first.
         ASSERT_TRUE(probe.Prints("paused 1"));
         probe.Signal(SIGHUP);
     }},
};

INSTANTIATE_TEST_SUITE_P(Losses, CLossTest, ValuesIn(LOSS_CASES), [](const auto& test) { return test.param.szName; });

TEST_F(CWindowTest, ACrashWaitsInABoxUntilThatIsClosed)
{
    probe.emplace(Probe("-f=1 -do=write"));
    // The text is printed as well as shown in the box, and the process must stay until the key
    // closes that box.
    ASSERT_TRUE(probe->Prints("Thank you."));
    ASSERT_TRUE(WaitUntil(BoxHasFocus));
    RunTool("xdotool key Return");
    EXPECT_EQ(probe->Wait(), 1);
}

/// No window manager: nothing tells the game of the focus, and the keys go to the window under the mouse.
class CBareWindowTest : public CWindowTest
{
protected:
    void SetUp() override
    {
        // Skips the set-up of `CWindowTest`, which would start the desktop with a window manager.
        CProgramTest::SetUp();
        ASSERT_TRUE(desktop.Start(false));
    }
};

TEST_F(CBareWindowTest, TheSystemBoxPausesTheGameAndGivesTheFocusBackWithoutAWindowManager)
{
    probe.emplace(Probe("-w=400 -h=300 -do=ask"));
    // Found by name and size, because asking for the active window relies on a window manager.
    const std::string box = FindBox({"400x300"});
    ASSERT_FALSE(box.empty());
    EXPECT_TRUE(probe->Prints(PAUSED_FOR_THE_BOX));
    // The mouse has to be over the box before the key is sent, as it decides where keys go here.
    EXPECT_TRUE(Does(tagDESKTOPWINDOW{box}.MouseTo({10, 10}) + " sleep 0.3 key --window " + box + " Return",
                     BACK_FROM_THE_BOX));
}
} // namespace
