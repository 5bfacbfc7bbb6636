/*
 * The window's sizes are kept in globals that `UpdateDisplaySize` works out from
 * `OSEnv.bFullscreen` and the nearest monitor. `ApplyWindowStyle` then carries them over to the
 * window, so a change of mode needs the two in that order. Most functions here do nothing, or give
 * zero, while there is no main window.
 */
#include "Common/Core/Services/Display.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Hooks.h"
#include "Platform/Shell/Shell.h"

uint32_t dwDefWidth = DEFAULT_WIDTH;
uint32_t dwDefHeight = DEFAULT_HEIGHT;
uint32_t dwDefBPP = DEFAULT_BPP;
uint32_t dwWndClientWidth = 0;
uint32_t dwWndClientHeight = 0;
uint32_t dwWndOuterWidth = 0;
uint32_t dwWndOuterHeight = 0;
tagMONITOR miMonitor;

namespace
{
/// The frame's share of the outer size. The window manager only tells it while the window has one.
POINT ptFrameSize;

void SetOuterSize(POINT frame)
{
    ptFrameSize = frame;
    dwWndOuterWidth = dwDefWidth + frame.x;
    dwWndOuterHeight = dwDefHeight + frame.y;
}
} // namespace

bool UpdateDisplaySize()
{
    // Filled only while zero: full screen overwrites `dwDefWidth` below, and the windowed size
    // must survive that for the way back.
    if (dwWndClientWidth == 0)
        dwWndClientWidth = dwDefWidth;
    if (dwWndClientHeight == 0)
        dwWndClientHeight = dwDefHeight;

    miMonitor = GetNearestMonitor(GetMainWindow());
    dwDefWidth = OSEnv.bFullscreen ? miMonitor.rcBounds.Width() : dwWndClientWidth;
    dwDefHeight = OSEnv.bFullscreen ? miMonitor.rcBounds.Height() : dwWndClientHeight;
    // Starts without a frame, which full screen keeps; the next call puts in the real one when
    // windowed.
    SetOuterSize({});
    UpdateWindowFrameSize();

    OSEnv.bFullscreenWnd = OSEnv.bFullscreen;
    return OSEnv.bFullscreen;
}

void UpdateWindowFrameSize()
{
    if (!OSEnv.bFullscreen)
        SetOuterSize(GetMainWindow() ? GetMainWindow()->GetFrameSize() : POINT{});
}

void ApplyWindowStyle()
{
    CWindow* pWindow = GetMainWindow();
    if (!pWindow)
        return;

    // Read before the window changes, to tell afterwards whether it did.
    const POINT oldSize = pWindow->GetClientSize();
    // Taking the frame off again gives the client size: an outer width of 1146 with a frame of 10
    // makes 1136.
    POINT size = {static_cast<int32_t>(dwWndOuterWidth) - ptFrameSize.x,
                  static_cast<int32_t>(dwWndOuterHeight) - ptFrameSize.y};
    if (OSEnv.bFullscreen)
        pWindow->CoverMonitor();
    else
        size = pWindow->PlaceWindowed(size.x, size.y);

    // The window manager's word of it comes later, but the caller goes on to lay out its screens for the new size.
    if (size != oldSize)
        OnWindowResize(size.x, size.y);
}

void MinimizeIfFullscreen()
{
    if (OSEnv.bFullscreenWnd && GetMainWindow())
        GetMainWindow()->Minimize();
}

void RestoreIfFullscreen()
{
    if (OSEnv.bFullscreenWnd)
        ApplyWindowStyle();
}

POINT GetClientSize()
{
    return GetMainWindow() ? GetMainWindow()->GetClientSize() : POINT{};
}

void SetWindowTitle(std::string_view title)
{
    if (GetMainWindow())
        GetMainWindow()->SetTitle(std::string(title));
}

void PresentFrame()
{
    if (PVRShell* pShell = GetAppInstance(); pShell && pShell->prefs.bAppPresents)
        pShell->Present();
}
