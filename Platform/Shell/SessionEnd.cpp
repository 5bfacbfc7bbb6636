#include "Platform/Shell/SessionEnd.h"

#include "Platform/Shell/Shell.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

#include <unistd.h>

namespace
{
/// Set by the handlers below, any of which may run inside an X request or as a signal arrives.
std::atomic<bool> bConnectionLost = false;
std::atomic<bool> bWindowLost = false;
std::atomic<bool> bHungUp = false;
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may touch only lock-free atomics");

bool bEndTaken = false;
Window watchedWindow = None;
XErrorHandler pfnPreviousErrorHandler = nullptr;
struct sigaction previousHangUp = {};

/// Xlib calls this inside the request that met the loss, and that request could not go on: its buffer is gone. So
/// the program ends here, as a close would end it, and sends nothing more.
int OnConnectionLost(Display*)
{
    bConnectionLost = true;
    if (PVRShell* pShell = GetAppInstance())
        pShell->EndInPlace();
    _exit(EXIT_FAILURE);
}

/// What a destroyed window brings is the close's to handle. Other errors go where they went before.
int OnRequestError(Display* pDisplay, XErrorEvent* pError)
{
    const bool bOnWindow =
        pError->resourceid == watchedWindow && (pError->error_code == BadWindow || pError->error_code == BadDrawable);
    if (bOnWindow)
        bWindowLost = true;
    if (bWindowLost)
        return 0;
    return pfnPreviousErrorHandler ? pfnPreviousErrorHandler(pDisplay, pError) : 0;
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
    watchedWindow = info.info.x11.window;
    XSetIOErrorHandler(OnConnectionLost);
    if (const XErrorHandler pfnCurrent = XSetErrorHandler(OnRequestError); pfnCurrent != OnRequestError)
        pfnPreviousErrorHandler = pfnCurrent;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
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

void CatchHangUp()
{
    struct sigaction action = {};
    action.sa_handler = OnHangUp;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, &previousHangUp);
}

void ReleaseHangUp()
{
    sigaction(SIGHUP, &previousHangUp, nullptr);
}

bool TakeSessionEnd()
{
    if (bEndTaken || !(IsDisplayLost() || bHungUp))
        return false;
    bEndTaken = true;
    return true;
}
