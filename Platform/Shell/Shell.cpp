/*
 * Opens the window and its context, paces and counts the frames, saves screenshots and tells when
 * a view is over. `OpenWindow` must succeed before `CreateContext`, which uses the window
 * unchecked, and `BeginFrames` sets the clocks that pacing, frame rate and time limit are measured
 * from. In each frame `Present` comes before `CountFrame`: the one keeps a picture under the
 * current frame number, the other saves it and then moves the number on. Failures are only
 * recorded in the shared state, for `Exit` to print.
 */
#include "Platform/Shell/Shell.h"

#include "Platform/Shell/Messages.h"
#include "Platform/System/Clock.h"
#include "Platform/System/Debug.h"
#include "Platform/System/Process.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace std::chrono_literals;

namespace
{
using FSeconds = std::chrono::duration<float>;

/// A hidden window wakes this often at the least, for whatever the window system's wait may miss.
constexpr std::chrono::nanoseconds REST_TIMEOUT = 100ms;

PVRShell* pInstance = nullptr;

std::string MakeScreenshotName(uint32_t dwFrame)
{
    // Frame 7 becomes "Frame0007.png". The `min` keeps the subtraction from wrapping round for
    // longer numbers, so 12345 becomes "Frame12345.png".
    constexpr size_t DIGITS = 4;
    const std::string number = std::to_string(dwFrame);
    return "Frame" + std::string(DIGITS - std::min(number.size(), DIGITS), '0') + number + ".png";
}
} // namespace

PVRShell::PVRShell() : writeFolder(GetWorkingFolder())
{
    pInstance = this;
}

PVRShell::~PVRShell()
{
    DiscardWindowMessages();
    pInstance = nullptr;
}

bool PVRShell::OpenWindow()
{
    const bool bConnected = windowSystem.GetError().empty();
    pWindow = bConnected ? CWindow::Create(prefs.window) : nullptr;
    if (!pWindow)
    {
        Fail("Could not open a window for OpenGL ES 2.0: " + (bConnected ? GetWindowError() : windowSystem.GetError()) +
             '\n');
        return false;
    }
    state.dwRefreshRate = GetNearestMonitor(pWindow.get()).dwRefreshRate;
    return true;
}

bool PVRShell::CreateContext()
{
    if (pWindow->CreateContext(prefs.dwSwapInterval))
        return true;
    Fail("The graphics driver gave no OpenGL ES 2.0 context: " + GetWindowError() + '\n');
    return false;
}

void PVRShell::EndInPlace(bool bOnMainThread)
{
    // Neither way out unwinds the caller's stack, so the closing is done by hand. The exit code is
    // read last, so that a failure recorded while closing still counts.
    CloseView();
    EndApp();
    Exit();
    if (bOnMainThread)
        std::exit(state.iExitCode);
    std::_Exit(state.iExitCode);
}

void PVRShell::Fail(std::string_view message)
{
    state.iExitCode = EXIT_FAILURE;
    // An empty message keeps the one recorded before; any other replaces it.
    if (!message.empty())
        state.exitMessage = message;
}

void PVRShell::Exit()
{
    WriteDebugOutput(std::exchange(state.exitMessage, {}));
    prefs.window.title.clear();
}

bool PVRShell::TakeKey(EShellKey key)
{
    if (state.pendingKey != key)
        return false;
    state.pendingKey = EShellKey::None;
    return true;
}

void PVRShell::Present()
{
    if (!pWindow)
        return;
    // Past the last wanted frame the picture is dropped, or a later key press would save an old
    // one.
    if (prefs.screenshots && state.dwFrame <= prefs.screenshots->dwLast)
        lastFrame = CScreenshot::Capture(pWindow->GetClientSize());
    else
        lastFrame.reset();
    pWindow->SwapBuffers();
    KeepSwapInterval();
    ++dwRateFrames;
}

/// A frame that is only a little early has waited for the monitor, whose true rate is not quite the nominal one.
/// Sleeping after it would miss the next refresh.
void PVRShell::KeepSwapInterval()
{
    // At 60 Hz and an interval of 1 this is about 16.7 ms, and a frame after 15 ms or more passes
    // as on time. An interval of 0 gives no sleep; the refresh rate must not be 0.
    const auto period = std::chrono::nanoseconds(1s) * prefs.dwSwapInterval / state.dwRefreshRate;
    const auto now = GetUptime();
    if (now - presentTime >= period * 9 / 10)
    {
        presentTime = now;
        return;
    }
    // Counting from the planned time, not from the waking, keeps late wake-ups from adding up.
    presentTime += period;
    SleepFor(presentTime - now);
}

void PVRShell::BeginFrames()
{
    // A later call renews these two clocks, but the time limit runs on from the first.
    presentTime = rateTime = GetUptime();
    if (!startTime)
        startTime = presentTime;
}

void PVRShell::CountFrame()
{
    if (prefs.bPrintFPS)
        PrintFrameRate();

    const auto& range = prefs.screenshots;
    // The key is asked first so that its press is used up even within the range; otherwise it
    // would stay pending and save a further frame.
    if (TakeKey(EShellKey::Screenshot) || (range && range->dwFirst <= state.dwFrame && state.dwFrame <= range->dwLast))
        SaveScreenshot();
    ++state.dwFrame;
}

bool PVRShell::IsViewOver() const
{
    if (state.bExit || (prefs.dwQuitAfterFrames && state.dwFrame >= *prefs.dwQuitAfterFrames))
        return true;
    return prefs.fQuitAfterSeconds && startTime && GetUptime() - *startTime >= FSeconds(*prefs.fQuitAfterSeconds);
}

bool PVRShell::RestWhileHidden()
{
    if (!state.bHidden || HasWindowMessages())
        return false;
    std::chrono::nanoseconds timeout = REST_TIMEOUT;
    if (prefs.fQuitAfterSeconds && startTime)
    {
        const auto end =
            *startTime + std::chrono::duration_cast<std::chrono::nanoseconds>(FSeconds(*prefs.fQuitAfterSeconds));
        // With 30 ms left it waits 30 ms, with 2 s left 100 ms, and past the end not at all.
        timeout = std::clamp(end - GetUptime(), std::chrono::nanoseconds(0), REST_TIMEOUT);
    }
    WaitForWindowMessage(timeout);
    return true;
}

void PVRShell::PrintFrameRate()
{
    const FSeconds elapsed = GetUptime() - rateTime;
    if (elapsed < 1s)
        return;
    // Dividing by the time that really passed keeps a late print right: 90 frames in 1.5 s print
    // as 60.
    WriteDebugOutput(std::to_string(std::lround(dwRateFrames / elapsed.count())) + " frames per second\n");
    rateTime = GetUptime();
    dwRateFrames = 0;
}

void PVRShell::SaveScreenshot()
{
    const std::optional<CScreenshot> shot = lastFrame ? lastFrame : CScreenshot::Capture(pWindow->GetClientSize());
    // A failed screenshot changes the exit status and message, but does not stop the run.
    if (!shot)
        Fail("Screen capture failed.\n");
    else if (!shot->SavePng(writeFolder + MakeScreenshotName(state.dwFrame)))
        Fail("Screen-shot save failed.\n");
}

PVRShell* GetAppInstance()
{
    return pInstance;
}

CWindow* GetMainWindow()
{
    return pInstance ? pInstance->pWindow.get() : nullptr;
}
