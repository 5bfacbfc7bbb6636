#include "Bench/Bare/Recording.h"
#include "Bench/Figures/Figures.h"
#include "Bench/Support/Measure.h"
#include "Common/App/OSWrap.h"
#include "Common/App/RunLoop.h"
#include "Game/States/Fade.h"
#include "Game/States/GameState.h"
#include "Platform/Shell/Messages.h"
#include "Platform/System/ChildProcess.h"
#include "Platform/System/Process.h"

#include <filesystem>
#include <iostream>
#include <sstream>

using namespace std::chrono_literals;

namespace
{
/// The word after which `PrintMinimisedShare` puts the processor's seconds and the wall clock's.
constexpr std::string_view SECONDS_LABEL = "minimised_cpu_and_wall_seconds";
constexpr auto MEASURED_TIME = 4s;
/// For the messages of the minimising to be taken, and the pause's own frame to be drawn.
constexpr auto SETTLING_TIME = 500ms;
constexpr auto MOST_WAITING_TIME = 30s;

/// Steps the loop on the wall clock until the condition holds.
void RunUntil(CRunLoop& loop, std::chrono::nanoseconds most, const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + most;
    while (!condition())
    {
        Require(std::chrono::steady_clock::now() < end, "the minimised game does not get where it should");
        Require(loop.Step() && loop.GetPhase() == ERunPhase::Frames, "the minimised game has ended");
    }
}

void RunFor(CRunLoop& loop, std::chrono::nanoseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    RunUntil(loop, duration + 1s, [&] { return std::chrono::steady_clock::now() >= end; });
}

/// The offscreen driver has no window manager to minimise the window, so the messages that a minimise brings are
/// posted in its place: the focus goes, and the window is hidden.
void Minimise()
{
    PostWindowMessage(WM_KILLFOCUS);
    PostWindowMessage(WM_SIZE, SIZE_MINIMIZED);
}

void Restore()
{
    PostWindowMessage(WM_SIZE, SIZE_RESTORED, PackPoint(BENCH_WINDOW));
    PostWindowMessage(WM_SETFOCUS);
}
} // namespace

void PrintMinimisedShare()
{
    const std::string folder = GetWorkingFolder() + "/BenchFiles/Minimised/";
    std::filesystem::create_directories(folder);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);

    OSWrap app;
    app.commandLine.Prepend(CText<32>::Formatted("-f=0 -w=%d -h=%d", BENCH_WINDOW.x, BENCH_WINDOW.y));
    CRunLoop loop(app);
    while (loop.GetPhase() < ERunPhase::Frames)
        loop.Step();
    OSEnv.dwState = GAME_STATE_LOAD_SCREENS;
    RunUntil(loop, MOST_WAITING_TIME, [] { return OSEnv.dwPrevState == GAME_STATE_MAIN_MENU && IsFadeIdle(); });

    Minimise();
    RunFor(loop, SETTLING_TIME);
    const uint32_t dwFrames = OSEnv.dwFrames;
    double dWallSeconds = 0;
    const double dCpuSeconds =
        ProcessCpuSeconds([&] { dWallSeconds = WallSeconds([&] { RunFor(loop, MEASURED_TIME); }); });
    Require(OSEnv.dwFrames == dwFrames, "the minimised game draws");

    Restore();
    RunUntil(loop, MOST_WAITING_TIME, [&] { return OSEnv.dwFrames > dwFrames + 1; });
    std::cout << SECONDS_LABEL << ' ' << dCpuSeconds << ' ' << dWallSeconds << std::endl;

    OSEnv.bQuit = true;
    while (loop.Step())
        continue;
}

double MeasureMinimised(const tagBENCH& /*bench*/)
{
    std::string output;
    const auto exitCode = RunProcess(std::array{GetExecutablePath(), std::string(MINIMISED_OPTION)}, GetWorkingFolder(),
                                     [&](std::string_view text) { output += text; });
    const size_t label = output.find(SECONDS_LABEL);
    Require(exitCode == 0 && label != std::string::npos, "the minimised game failed:\n" + output);
    std::istringstream numbers(output.substr(label + SECONDS_LABEL.size()));
    double dCpuSeconds = 0;
    double dWallSeconds = 0;
    numbers >> dCpuSeconds >> dWallSeconds;
    return 100 * Ratio(dCpuSeconds, dWallSeconds, "s");
}
