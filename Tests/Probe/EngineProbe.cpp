/// Runs the engine with the test game and prints what the game gets to see, a line for each change.
/// "-do=NAME" has it misbehave in its first frame, or in its release.
#include "Common/App/Engine.h"
#include "Common/App/OSWrap.h"
#include "Common/App/RunLoop.h"
#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Input/Input.h"
#include "Common/Core/Input/TextInput.h"
#include "Common/Core/Media/WMFile.h"
#include "Common/Core/Services/Messages.h"
#include "Common/Core/Services/Modal.h"
#include "Common/Core/Services/System.h"
#include "Platform/Media/AudioOutput.h"
#include "Platform/Shell/Messages.h"
#include "Tests/Support/TestGame.h"

#include <AL/al.h>
#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <stdexcept>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

// The misdeeds have external linkage, so that the optimiser keeps them and their names.
#define MISDEED __attribute__((noinline, no_sanitize("address", "undefined")))

MISDEED void WriteToNowhere()
{
    volatile int* volatile pNowhere = nullptr;
    *pNowhere = 1;
}

MISDEED void ThrowUncaught()
{
    throw std::runtime_error("nobody catches this");
}

MISDEED int RecurseForever(const volatile int* pCaller)
{
    const volatile int iDepth = *pCaller + 1;
    return iDepth < 0 ? 0 : RecurseForever(&iDepth) + iDepth;
}

namespace
{
void OverflowStack(void*)
{
    const int iDepth = 0;
    RecurseForever(&iDepth);
}

void RelaunchOnce()
{
    std::cout << "first run" << std::endl;
    RequestReload(true);
    OSEnv.bQuit = true;
}

/// Made before the engine starts, so that a release at exit still has it.
std::map<std::string, std::string> reported;

void Report(const std::string& name, const std::string& value)
{
    if (std::exchange(reported[name], value) != value)
        std::cout << name << ' ' << value << std::endl;
}

/// Plays the tune of the assets, and returns once its loader waits for the sound device or is done with it.
void StartTune()
{
    pMusic[0]->PlayMusic("Tune", true);
    while (CAudioOpenHold::Waiting() == 0 && pMusic[0]->bLoading)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Report("opening", std::to_string(CAudioOpenHold::Waiting()));
}
/// Misbehaves in a forked copy of the probe, as the window system's box does its work in one, and tells how the copy
/// ended: "hung" when it has not in ten seconds, 42 when it went on.
void InCopy(void (*pfnDeed)())
{
    const pid_t copy = fork();
    if (copy == 0)
    {
        pfnDeed();
        _exit(42);
    }
    int iStatus = 0;
    for (int iTries = 0; iTries < 1000 && waitpid(copy, &iStatus, WNOHANG) == 0; ++iTries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (waitpid(copy, &iStatus, WNOHANG) == 0)
    {
        kill(copy, SIGKILL);
        waitpid(copy, nullptr, 0);
        std::cout << "copy hung" << std::endl;
        return;
    }
    std::cout << "copy ended " << (WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : 128 + WTERMSIG(iStatus)) << std::endl;
}

bool bCrashOnRelease = false;
bool bExitOnRelease = false;
bool bExitElsewhereOnRelease = false;
std::atomic<bool> bAskNow = false;

/// Whether the thread sleeps, as it does while it waits for another.
bool IsAsleep(pid_t thread)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t state = line.rfind(") ");
    return state != std::string::npos && line.substr(state + 2, 1) == "S";
}

void SleepUntil(const std::function<bool()>& condition)
{
    while (!condition())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

/// A thread of the game's that exits, with its own status, while the engine's thread shuts down.
std::atomic<pid_t> exitingThread = 0;
std::atomic<pid_t> engineThread = 0;
std::atomic<bool> bEngineThreadExits = false;

/// Made on the engine's thread, and gone as that thread begins an exit.
struct tagEXITWATCH
{
    ~tagEXITWATCH()
    {
        std::cout << "engine's thread exits" << std::endl;
        bEngineThreadExits = true;
    }
};
thread_local tagEXITWATCH engineThreadExit;

void ExitElsewhere()
{
    std::thread([] {
        exitingThread = gettid();
        std::exit(3);
    }).detach();
    SleepUntil([] { return exitingThread != 0 && IsAsleep(exitingThread); });
}

/// Comes after the engine's own at-exit work. The exit of the other thread waits here until the engine's thread is on
/// its way to an exit of its own or goes no further, so that the end of the process cannot come between.
void AwaitEngineThreadAtExit()
{
    if (exitingThread != 0 && gettid() == exitingThread)
        SleepUntil([] { return bEngineThreadExits || IsAsleep(engineThread); });
}

const std::map<std::string, void (*)()> DEEDS = {
    {"write", WriteToNowhere},
    {"throw", ThrowUncaught},
    {"abort", [] { std::abort(); }},
    {"overflow", [] { OverflowStack(nullptr); }},
    {"thread", [] { StartThread(OverflowStack, nullptr); }},
    {"fatal", [] { ShowError("100%s fatal", true); }},
    {"ask", [] { ShowPlatformMessageBox("Really?", MSGBOX_QUESTION, MSGBOX_YES_NO, nullptr); }},
    {"ask-on-usr1", [] { std::signal(SIGUSR1, [](int) { bAskNow = true; }); }},
    {"modal", [] { RunModalLoop(nullptr, nullptr, true); }},
    {"relaunch", RelaunchOnce},
    {"open", [] { OpenUrl("https://example.com/"); }},
    {"exit", [] { std::exit(0); }},
    {"tune", StartTune},
    {"tune-exit",
     [] {
         StartTune();
         std::exit(0);
     }},
    {"crash-on-release", [] { bCrashOnRelease = true; }},
    // As the swap's watch ends the game on its own thread.
    {"exit-on-release-elsewhere",
     [] {
         bExitOnRelease = true;
         std::thread(ShutdownEngine).join();
     }},
    {"exit-elsewhere-on-release",
     [] {
         engineThread = gettid();
         [[maybe_unused]] const tagEXITWATCH& watch = engineThreadExit;
         bExitElsewhereOnRelease = true;
         // Inside a modal loop, the close is met in a frame, which shuts down and exits at once.
         PostWindowMessage(WM_CLOSE);
         RunModalLoop(nullptr, nullptr, true);
     }},
    {"copy-exit", [] { InCopy([] { std::exit(0); }); }},
    {"copy-crash", [] { InCopy(WriteToNowhere); }},
    {"copy-hangup", [] { InCopy([] { raise(SIGHUP); }); }},
};

std::string Pair(int64_t x, int64_t y)
{
    return std::to_string(x) + ',' + std::to_string(y);
}

void ReportFrame()
{
    Report("size", Pair(OSEnv.dwWidth, OSEnv.dwHeight));
    Report("focus", std::to_string(pOSWrap->state.bFocus));
    Report("paused", std::to_string(OSEnv.bPaused));
    Report("clock", pTimer->bPaused ? "stopped" : "running");
    float fGain = 0;
    alGetListenerf(AL_GAIN, &fGain);
    Report("muted", std::to_string(fGain == 0));
    Report("back", std::to_string(std::exchange(OSEnv.dwKeyBack, 0)));
    Report("left-arrow", std::to_string(pInput->IsKeyDown(DIK_LEFT)));
    Report("zoom", CText<8>::Formatted("%.1f", pInput->fZoom).CStr());
    Report("text", szTextInput.CStr());
    Report("answer", std::to_string(OSEnv.iMsgBoxResult));
    const uint32_t dwFlags = pOSWrap->pWindow ? SDL_GetWindowFlags(pOSWrap->pWindow->GetHandle()) : 0;
    Report("captured", std::to_string((dwFlags & SDL_WINDOW_MOUSE_CAPTURE) != 0));
    for (size_t i = 0; i < POINTER_COUNT; ++i)
        if (const tagDRAG& drag = pInput->Drag[i]; drag.bReleased)
            Report("release" + std::to_string(i), Pair(drag.ptLast.x, drag.ptLast.y));
}

void UpdateProbe()
{
    static bool bFirstFrame = true;
    const tagOPTION* pDeed = pOSWrap->commandLine.Find("-do");
    if (std::exchange(bFirstFrame, false) && pDeed)
        DEEDS.at(pDeed->value.value_or(""))();
    if (bAskNow.exchange(false))
        DEEDS.at("ask")();
    ReportFrame();
}

/// The signals that the probe was started with blocked and ignored, for the programs that it starts to compare.
void ReportStartSignals()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("SigBlk") || line.starts_with("SigIgn"))
            std::cout << "began " << line << std::endl;
}
} // namespace

int main(int argc, char** argv)
{
    ReportStartSignals();
    testGame.onInit = [] {
        OSEnv.bBackKey = false;
        BeginTextInput();
    };
    testGame.onUpdate = UpdateProbe;
    testGame.onRelease = [] {
        Report("released", "in " + std::filesystem::current_path().string());
        if (bCrashOnRelease)
            WriteToNowhere();
        if (bExitOnRelease)
            std::exit(0);
        if (bExitElsewhereOnRelease)
            ExitElsewhere();
    };
    std::atexit(AwaitEngineThreadAtExit);
    return RunProgram(argc, argv);
}
