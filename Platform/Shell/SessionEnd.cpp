#include "Platform/Shell/SessionEnd.h"

#include "Platform/Shell/Shell.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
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
    bConnectionLost = true;
    if (bEndingInPlace.exchange(true))
        Park();
    if (PVRShell* pShell = GetAppInstance())
        pShell->EndInPlace(true);
    _exit(EXIT_FAILURE);
}

/// Mesa's software renderer, once the connection has failed under a swap, sends the picture on in pieces of the size
/// that a failed connection allows, which is none, and never comes back. Xlib hears nothing of it, so the watch ends
/// the program in the swap's place, as a close would, once a swap has lasted longer than any frame on a connection
/// whose server has gone.
class CSwapWatch
{
public:
    explicit CSwapWatch(int iConnectionFile)
        : iConnection(iConnectionFile), thread([this](const std::stop_token& stop) { Run(stop); })
    {
    }

    /// False when the watch has given the swap up, and the calling thread has no part in the program any more.
    bool Swap(SDL_Window* pWindow)
    {
        startTime = std::chrono::steady_clock::now().time_since_epoch().count();
        swapState = SWAP_UNDER_WAY;
        SDL_GL_SwapWindow(pWindow);
        return swapState.exchange(SWAP_IDLE) != SWAP_ABANDONED;
    }

    /// Should the watch's own end of the program drop the window, its thread would wait for itself.
    ~CSwapWatch()
    {
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach();
    }

private:
    static constexpr auto PATIENCE = std::chrono::seconds(2);
    static constexpr auto LOOK_EVERY = std::chrono::milliseconds(250);
    enum ESwapState : uint8_t
    {
        SWAP_IDLE,
        SWAP_UNDER_WAY,
        SWAP_ABANDONED
    };

    void Run(const std::stop_token& stop)
    {
        std::mutex mutex;
        std::condition_variable_any stopping;
        const auto bStopped = [&stop] { return stop.stop_requested(); };
        for (std::unique_lock lock(mutex); !stopping.wait_for(lock, stop, LOOK_EVERY, bStopped);)
        {
            if (!IsSwapLost())
                continue;
            uint8_t expected = SWAP_UNDER_WAY;
            if (!swapState.compare_exchange_strong(expected, SWAP_ABANDONED) || bEndingInPlace.exchange(true))
                return;
            lock.unlock();
            bConnectionLost = true;
            if (PVRShell* pShell = GetAppInstance())
                pShell->EndInPlace(false);
            std::_Exit(EXIT_FAILURE);
        }
    }

    bool IsSwapLost() const
    {
        const std::chrono::steady_clock::duration since(startTime.load());
        if (swapState != SWAP_UNDER_WAY || std::chrono::steady_clock::now().time_since_epoch() - since < PATIENCE)
            return false;
        pollfd connection{.fd = iConnection, .events = POLLIN | POLLRDHUP, .revents = 0};
        return poll(&connection, 1, 0) > 0 && (connection.revents & (POLLHUP | POLLRDHUP | POLLERR | POLLNVAL));
    }

    const int iConnection;
    std::atomic<uint8_t> swapState = SWAP_IDLE;
    std::atomic<std::chrono::steady_clock::rep> startTime = 0;
    std::jthread thread; ///< Last, so that it starts with the rest in place.
};

std::optional<CSwapWatch> swapWatch;

/// An error on the window's connection that may have come of its loss before the events told of it: one about
/// something that went with the window, or of a request that met the window on its way out. The server sent the
/// events of the loss before it, so the pump that follows shows whether the window is gone. A fault of the program's
/// own that happens just before a loss goes unreported with it; the program then ends as a close does all the same.
std::mutex heldErrorMutex;
std::optional<XErrorEvent> heldError;

/// What a destroyed window brings is the close's to handle. Other errors go where they went before, once the events
/// show the window still there.
int OnRequestError(Display* pDisplay, XErrorEvent* pError)
{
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
    swapWatch.emplace(ConnectionNumber(info.info.x11.display));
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

void SwapWindow(SDL_Window* pWindow)
{
    if (IsDisplayLost())
        return;
    if (!swapWatch)
        return SDL_GL_SwapWindow(pWindow);
    if (!swapWatch->Swap(pWindow))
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
