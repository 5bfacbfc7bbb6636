#include "Platform/Shell/SessionEnd.h"

#include "Platform/Shell/Shell.h"
#include "Platform/Shell/SwapWatch.h"
#include "Platform/System/Process.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <poll.h>
#include <unistd.h>

namespace
{
/// Set by the handlers below, any of which may run inside an X request or as a signal arrives.
std::atomic<bool> bConnectionLost = false;
std::atomic<bool> bWindowLost = false;
std::atomic<bool> bHungUp = false;
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may touch only lock-free atomics");

/// Whoever takes it first ends the program in place: the handler of a lost connection, or the watch on the swap.
std::atomic<bool> bEndingInPlace = false;

bool bEndTaken = false;
/// The window under watch, and the connection that brings its events. Xlib may report an error on any thread.
std::atomic<Window> watchedWindow = None;
std::atomic<Display*> pWatchedDisplay = nullptr;
XErrorHandler pfnPreviousErrorHandler = nullptr;
struct sigaction previousHangUp = {};
struct sigaction previousBrokenPipe = {};
/// The handlers below are inherited by the copy of the process that shows a system box.
COwnProcess ownProcess;

/// What is left of a thread whose part in the program is over while another ends it.
[[noreturn]] void Park()
{
    for (;;)
        pause();
}

/// Xlib calls this inside the request that met the loss, and that request could not go on: its buffer is gone. So
/// the program ends here, as a close would end it, and sends nothing more.
int OnConnectionLost(Display*)
{
    ownProcess.ExitIfCopy();
    bConnectionLost = true;
    if (bEndingInPlace.exchange(true))
        Park();
    if (PVRShell* pShell = GetAppInstance())
        pShell->EndInPlace(true);
    _exit(EXIT_FAILURE);
}

/// The watch ends the program in the swap's place, as a close would.
void GiveUpSwap()
{
    if (bEndingInPlace.exchange(true))
        return;
    bConnectionLost = true;
    if (PVRShell* pShell = GetAppInstance())
        pShell->EndInPlace(false);
    std::_Exit(EXIT_FAILURE);
}

bool HasHungUp(int iConnection)
{
    pollfd connection{.fd = iConnection, .events = POLLIN | POLLRDHUP, .revents = 0};
    return poll(&connection, 1, 0) > 0 && (connection.revents & (POLLHUP | POLLRDHUP | POLLERR | POLLNVAL));
}

std::optional<CSwapWatch> swapWatch;

/// An error on the window's connection that may have come of its loss before the events told of it: one about
/// something that went with the window, or of a request that met the window on its way out. The server sent the
/// events of the loss before it, so the pump that follows shows whether the window is gone. A fault of the program's
/// own that happens just before a loss goes unreported with it; the program then ends as a close does all the same.
std::mutex heldErrorMutex;
std::optional<XErrorEvent> heldError;
/// The serial of the first request about other programs' windows while such requests are under way, and whether one
/// has met an error. Requests made before them have lower serials, and their errors are held as before.
std::optional<unsigned long> ulAskingFrom;
bool bAskMetError = false;

/// What a destroyed window brings is the close's to handle. Other errors go where they went before, once the events
/// show the window still there.
int OnRequestError(Display* pDisplay, XErrorEvent* pError)
{
    ownProcess.ExitIfCopy();
    const Window window = watchedWindow;
    const bool bOnWindow = window != None && pError->resourceid == window &&
                           (pError->error_code == BadWindow || pError->error_code == BadDrawable);
    if (bOnWindow)
        bWindowLost = true;
    if (bWindowLost)
        return 0;
    {
        const std::lock_guard lock(heldErrorMutex);
        if (pDisplay == pWatchedDisplay)
        {
            if (ulAskingFrom && pError->serial >= *ulAskingFrom)
            {
                bAskMetError = true;
                return 0;
            }
            if (!heldError)
                heldError = *pError;
            return 0;
        }
    }
    return pfnPreviousErrorHandler ? pfnPreviousErrorHandler(pDisplay, pError) : 0;
}

std::optional<XErrorEvent> TakeHeldError()
{
    const std::lock_guard lock(heldErrorMutex);
    return std::exchange(heldError, std::nullopt);
}

void PassOn(std::optional<XErrorEvent> error)
{
    if (error && !IsDisplayLost() && pfnPreviousErrorHandler)
        pfnPreviousErrorHandler(error->display, &*error);
}

/// The events that have come since the last pump, for a destroyed window among them.
void CheckPendingEvents()
{
    SDL_PumpEvents();
    std::vector<SDL_Event> events(
        std::max(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_SYSWMEVENT, SDL_SYSWMEVENT), 0));
    const int iCount =
        SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_PEEKEVENT, SDL_SYSWMEVENT, SDL_SYSWMEVENT);
    for (int i = 0; i < iCount; ++i)
        CheckForDestroyedWindow(events[i]);
}

void OnHangUp(int)
{
    ownProcess.ExitIfCopy();
    bHungUp = true;
}
} // namespace

void WatchWindow(SDL_Window* pWindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(pWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    {
        const std::lock_guard lock(heldErrorMutex);
        watchedWindow = info.info.x11.window;
        pWatchedDisplay = info.info.x11.display;
    }
    swapWatch.emplace([iConnection = ConnectionNumber(info.info.x11.display)] { return HasHungUp(iConnection); },
                      GiveUpSwap);
    ownProcess.Mark();
    XSetIOErrorHandler(OnConnectionLost);
    if (const XErrorHandler pfnCurrent = XSetErrorHandler(OnRequestError); pfnCurrent != OnRequestError)
        pfnPreviousErrorHandler = pfnCurrent;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void UnwatchWindow()
{
    swapWatch.reset();
    std::optional<XErrorEvent> error = TakeHeldError();
    // The window may have gone since the events were last taken, on the way out for another reason.
    if (error && !IsDisplayLost())
        CheckPendingEvents();
    {
        const std::lock_guard lock(heldErrorMutex);
        if (!error)
            error = std::exchange(heldError, std::nullopt);
        watchedWindow = None;
        pWatchedDisplay = nullptr;
    }
    PassOn(error);
}

void PassOnHeldError()
{
    PassOn(TakeHeldError());
}

bool AskAboutOthersWindows(const std::function<void()>& ask)
{
    Display* pDisplay = pWatchedDisplay;
    if (!pDisplay)
    {
        ask();
        return true;
    }
    {
        const std::lock_guard lock(heldErrorMutex);
        ulAskingFrom = NextRequest(pDisplay);
        bAskMetError = false;
    }
    ask();
    // The errors of requests that wait for no answer come in by then too.
    XSync(pDisplay, False);
    const std::lock_guard lock(heldErrorMutex);
    ulAskingFrom.reset();
    return !bAskMetError;
}

void SwapWindow(SDL_Window* pWindow)
{
    if (IsDisplayLost())
        return;
    if (!swapWatch)
        return SDL_GL_SwapWindow(pWindow);
    if (!swapWatch->Swap([pWindow] { SDL_GL_SwapWindow(pWindow); }))
        Park();
}

bool IsDisplayLost()
{
    return bConnectionLost || bWindowLost;
}

void CheckForDestroyedWindow(const SDL_Event& event)
{
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return;
    const XEvent& xevent = event.syswm.msg->msg.x11.event;
    if (xevent.type == DestroyNotify && xevent.xdestroywindow.window == watchedWindow)
        bWindowLost = true;
}

/// A program that was started to outlive its terminal, as "nohup" starts it, finds the hang-up ignored and keeps on.
/// The terminal may take the reader of the program's output with it, and writing there then fails and no more, so that
/// the program can still go through its close.
void CatchHangUp()
{
    ownProcess.Mark();
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previousBrokenPipe);

    sigaction(SIGHUP, nullptr, &previousHangUp);
    if (previousHangUp.sa_handler == SIG_IGN)
        return;
    struct sigaction action = {};
    action.sa_handler = OnHangUp;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
}

void ReleaseHangUp()
{
    sigaction(SIGHUP, &previousHangUp, nullptr);
    sigaction(SIGPIPE, &previousBrokenPipe, nullptr);
}

bool TakeSessionEnd()
{
    if (bEndTaken || !(IsDisplayLost() || bHungUp))
        return false;
    bEndTaken = true;
    return true;
}
