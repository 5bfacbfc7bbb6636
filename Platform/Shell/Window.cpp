#include "Platform/Shell/Window.h"

#include "Platform/Shell/SessionEnd.h"
#include "Platform/Shell/Shell.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <png.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
/// Stands in for a monitor that the system cannot describe.
constexpr RECT FALLBACK_BOUNDS = {0, 0, 1280, 720};

void AskForSurface(const tagWINDOWSETUP& setup)
{
    const bool bTrueColor = setup.dwColorBits > 16;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bTrueColor ? 8 : 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bTrueColor ? 8 : 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bTrueColor ? 8 : 5);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, static_cast<int>(setup.dwDepthBits));
}

void LoadIcon(SDL_Window* pWindow, const std::string& path)
{
    constexpr uint32_t MAX_ICON_SIZE = 1024;
    png_image image{.version = PNG_IMAGE_VERSION};
    const CScopeExit freeImage([&] { png_image_free(&image); });
    if (!png_image_begin_read_from_file(&image, path.c_str()) || std::max(image.width, image.height) > MAX_ICON_SIZE)
        return;

    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return;

    const CHandle<SDL_Surface, SDL_FreeSurface> pIcon(SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), image.width, image.height, 32, PNG_IMAGE_ROW_STRIDE(image), SDL_PIXELFORMAT_RGBA32));
    SDL_SetWindowIcon(pWindow, pIcon.get());
}

tagMONITOR DescribeMonitor(int iDisplay)
{
    tagMONITOR monitor{FALLBACK_BOUNDS, FALLBACK_BOUNDS};
    if (SDL_Rect rc; SDL_GetDisplayBounds(iDisplay, &rc) == 0)
        monitor.rcBounds = monitor.rcWork = {rc.x, rc.y, rc.x + rc.w, rc.y + rc.h};
    if (SDL_Rect rc; SDL_GetDisplayUsableBounds(iDisplay, &rc) == 0 && rc.w > 0 && rc.h > 0)
        monitor.rcWork = {rc.x, rc.y, rc.x + rc.w, rc.y + rc.h};
    if (SDL_DisplayMode mode; SDL_GetDesktopDisplayMode(iDisplay, &mode) == 0 && mode.refresh_rate > 0)
        monitor.dwRefreshRate = mode.refresh_rate;
    return monitor;
}

/// Those that a window can be seen on: none on the offscreen driver, whose windows may have any size.
std::vector<tagMONITOR> GetMonitors()
{
    std::vector<tagMONITOR> monitors;
    for (int iDisplay = 0; HasDisplay() && iDisplay < SDL_GetNumVideoDisplays(); ++iDisplay)
        monitors.push_back(DescribeMonitor(iDisplay));
    return monitors;
}

size_t GetDisplayIndex(SDL_Window* pWindow)
{
    return static_cast<size_t>(std::max(SDL_GetWindowDisplayIndex(pWindow), 0));
}

/// What the window manager has said of the frame, which it says before the window first shows, and at once on a
/// change of mode. The window system's own word of it comes only with a later event.
RECT ReadFrame(SDL_Window* pWindow)
{
    RECT rc;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(pWindow, &info) || info.subsystem != SDL_SYSWM_X11)
    {
        SDL_GetWindowBordersSize(pWindow, &rc.top, &rc.left, &rc.bottom, &rc.right);
        return rc;
    }

    Display* pDisplay = info.info.x11.display;
    const Atom extents = XInternAtom(pDisplay, "_NET_FRAME_EXTENTS", True);
    Atom type = None;
    int iFormat = 0;
    unsigned long dwCount = 0;
    unsigned long dwLeft = 0;
    unsigned char* pData = nullptr;
    if (extents != None &&
        XGetWindowProperty(pDisplay, info.info.x11.window, extents, 0, 4, False, XA_CARDINAL, &type, &iFormat, &dwCount,
                           &dwLeft, &pData) == Success &&
        type == XA_CARDINAL && iFormat == 32 && dwCount == 4)
    {
        // Xlib hands 32-bit items over as longs; the order is left, right, top, bottom.
        const auto* pValues = reinterpret_cast<const long*>(pData);
        rc = {static_cast<int32_t>(pValues[0]), static_cast<int32_t>(pValues[2]), static_cast<int32_t>(pValues[1]),
              static_cast<int32_t>(pValues[3])};
    }
    if (pData)
        XFree(pData);
    return rc;
}

/// The distance between the two, squared; where they overlap, less the area that they share, so that the least is
/// the nearest.
int64_t Remoteness(const RECT& a, const RECT& b)
{
    const int64_t iGapX = std::max({0, a.left - b.right, b.left - a.right});
    const int64_t iGapY = std::max({0, a.top - b.bottom, b.top - a.bottom});
    if (iGapX > 0 || iGapY > 0)
        return iGapX * iGapX + iGapY * iGapY;
    const int64_t iShareX = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int64_t iShareY = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return -iShareX * iShareY;
}

bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

const tagMONITOR& NearestMonitor(const RECT& rc, std::span<const tagMONITOR> monitors)
{
    return *std::ranges::min_element(monitors, {},
                                     [&rc](const tagMONITOR& monitor) { return Remoteness(rc, monitor.rcBounds); });
}

/// Scaled down to the room where it is larger, by the side that is the tighter fit.
POINT FitInside(POINT size, POINT room)
{
    room = {std::max(room.x, 1), std::max(room.y, 1)};
    if (size.x <= room.x && size.y <= room.y)
        return size;
    if (int64_t{size.x} * room.y >= int64_t{size.y} * room.x)
        return {room.x, std::max(1, static_cast<int32_t>(int64_t{size.y} * room.x / size.x))};
    return {std::max(1, static_cast<int32_t>(int64_t{size.x} * room.y / size.y)), room.y};
}

RECT RectAt(POINT pt, POINT size)
{
    return {pt.x, pt.y, pt.x + size.x, pt.y + size.y};
}

/// The least move that brings the rectangle inside the area, or as far in as it goes.
RECT MovedInside(const RECT& rc, const RECT& rcArea)
{
    return RectAt({std::max(rcArea.left, std::min(rc.left, rcArea.right - rc.Width())),
                   std::max(rcArea.top, std::min(rc.top, rcArea.bottom - rc.Height()))},
                  {rc.Width(), rc.Height()});
}
} // namespace

CWindowSystem::CWindowSystem()
{
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The engine decides these two itself.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        error = SDL_GetError();
    else if (!HasDisplay() && !SDL_GetHint(SDL_HINT_VIDEODRIVER))
        error = "there is no display (SDL_VIDEODRIVER=offscreen runs without one)";
    CatchHangUp();
}

CWindowSystem::~CWindowSystem()
{
    ReleaseHangUp();
    // Closing sends requests, which Xlib cannot take on a connection that is gone. The process ends soon after.
    if (!IsDisplayLost())
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<CWindow> CWindow::Create(const tagWINDOWSETUP& setup)
{
    AskForSurface(setup);
    const RECT rcMonitor = GetNearestMonitor(nullptr).rcBounds;
    // The window manager frames a window only once there is one; `PlaceWindowed` allows for the frame.
    const RECT rc =
        PlaceOnDesktop({.ptWanted = setup.ptPosition,
                        .size = {static_cast<int32_t>(setup.dwWidth), static_cast<int32_t>(setup.dwHeight)}},
                       GetMonitors());
    SDL_Window* pWindow =
        setup.bFullscreen
            ? SDL_CreateWindow(setup.title.c_str(), rcMonitor.left, rcMonitor.top, rcMonitor.Width(),
                               rcMonitor.Height(), SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN_DESKTOP)
            : SDL_CreateWindow(setup.title.c_str(), rc.left, rc.top, rc.Width(), rc.Height(), SDL_WINDOW_OPENGL);
    if (!pWindow)
        return nullptr;
    LoadIcon(pWindow, setup.iconPath);
    WatchWindow(pWindow);
    return std::unique_ptr<CWindow>(new CWindow(pWindow, setup.ptPosition));
}

bool CWindow::CreateContext(uint32_t dwSwapInterval)
{
    pContext.reset(SDL_GL_CreateContext(GetHandle()));
    if (pContext)
        SDL_GL_SetSwapInterval(static_cast<int>(dwSwapInterval));
    return pContext != nullptr;
}

// Once the display is lost, what would go to the window system is left out: Xlib cannot take another request on a
// connection that is gone, and the window that the requests were for may be gone too.

void CWindow::SwapBuffers()
{
    SwapWindow(GetHandle());
}

void CWindow::SetTitle(const std::string& title)
{
    if (!IsDisplayLost())
        SDL_SetWindowTitle(GetHandle(), title.c_str());
}

void CWindow::CoverMonitor()
{
    if (!IsDisplayLost())
        SDL_SetWindowFullscreen(GetHandle(), SDL_WINDOW_FULLSCREEN_DESKTOP);
}

POINT CWindow::PlaceWindowed(uint32_t dwWidth, uint32_t dwHeight)
{
    const POINT size = {static_cast<int32_t>(dwWidth), static_cast<int32_t>(dwHeight)};
    if (IsDisplayLost())
        return size;
    tagPLACEMENT placement{
        .ptWanted = ptPosition, .size = size, .rcFrame = GetKnownFrame(), .iMonitor = GetDisplayIndex(GetHandle())};
    const std::vector<tagMONITOR> monitors = GetMonitors();
    // The size comes first, so that leaving full screen goes straight to it. Only then is the frame sure.
    const RECT rcFirst = PlaceOnDesktop(placement, monitors);
    SDL_SetWindowSize(GetHandle(), rcFirst.Width(), rcFirst.Height());
    SDL_SetWindowFullscreen(GetHandle(), 0);
    placement.rcFrame = GetKnownFrame();
    const RECT rc = PlaceOnDesktop(placement, monitors);
    SDL_SetWindowSize(GetHandle(), rc.Width(), rc.Height());
    // The window manager puts the frame's corner where it is asked to, and SDL allows for as much of the frame as it
    // has heard of by now, which may be none.
    RECT rcHeard;
    SDL_GetWindowBordersSize(GetHandle(), &rcHeard.top, &rcHeard.left, &rcHeard.bottom, &rcHeard.right);
    SDL_SetWindowPosition(GetHandle(), rc.left - placement.rcFrame.left + rcHeard.left,
                          rc.top - placement.rcFrame.top + rcHeard.top);
    return {rc.Width(), rc.Height()};
}

void CWindow::Minimize()
{
    if (!IsDisplayLost())
        SDL_MinimizeWindow(GetHandle());
}

void CWindow::CaptureMouse(bool bCapture)
{
    if (!IsDisplayLost())
        SDL_CaptureMouse(bCapture ? SDL_TRUE : SDL_FALSE);
}

uint32_t GetHeldButtons()
{
    constexpr std::pair<uint32_t, uint32_t> BUTTONS[] = {{SDL_BUTTON_LMASK, SHELL_BUTTON_LEFT},
                                                         {SDL_BUTTON_RMASK, SHELL_BUTTON_RIGHT},
                                                         {SDL_BUTTON_MMASK, SHELL_BUTTON_MIDDLE}};
    if (IsDisplayLost())
        return 0;
    const uint32_t dwHeld = SDL_GetGlobalMouseState(nullptr, nullptr);
    uint32_t dwButtons = 0;
    for (const auto& [dwMask, dwButton] : BUTTONS)
        if (dwHeld & dwMask)
            dwButtons |= dwButton;
    return dwButtons;
}

void CWindow::ShowArrowCursor()
{
    if (IsDisplayLost())
        return;
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_ShowCursor(SDL_ENABLE);
}

void CWindow::ShowWaitCursor()
{
    if (IsDisplayLost())
        return;
    if (!pWaitCursor)
        pWaitCursor.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT));
    SDL_SetCursor(pWaitCursor.get());
}

POINT CWindow::GetClientSize() const
{
    POINT size;
    SDL_GetWindowSize(GetHandle(), &size.x, &size.y);
    return size;
}

POINT CWindow::GetPosition() const
{
    POINT pt;
    SDL_GetWindowPosition(GetHandle(), &pt.x, &pt.y);
    return pt;
}

POINT CWindow::GetFrameSize() const
{
    if (IsDisplayLost())
        return {};
    const RECT rc = ReadFrame(GetHandle());
    return {rc.left + rc.right, rc.top + rc.bottom};
}

RECT CWindow::GetKnownFrame()
{
    if (const RECT rc = ReadFrame(GetHandle()); rc != RECT{})
        rcKnownFrame = rc;
    return rcKnownFrame;
}

void CWindow::DestroyWindow(SDL_Window* pWindow)
{
    UnwatchWindow();
    if (!IsDisplayLost())
        SDL_DestroyWindow(pWindow);
}

void CWindow::DestroyContext(void* pCreated)
{
    if (!IsDisplayLost())
        SDL_GL_DeleteContext(pCreated);
}

void CWindow::DestroyCursor(SDL_Cursor* pCursor)
{
    if (!IsDisplayLost())
        SDL_FreeCursor(pCursor);
}

tagMONITOR GetNearestMonitor(const CWindow* pWindow)
{
    return DescribeMonitor(pWindow ? static_cast<int>(GetDisplayIndex(pWindow->GetHandle())) : 0);
}

RECT PlaceOnDesktop(const tagPLACEMENT& placement, std::span<const tagMONITOR> monitors)
{
    const RECT& rcFrame = placement.rcFrame;
    const POINT frame = {rcFrame.left + rcFrame.right, rcFrame.top + rcFrame.bottom};
    const POINT ptWanted = placement.ptWanted.value_or(POINT{});
    if (monitors.empty())
        return RectAt(ptWanted, placement.size);

    // The monitor goes by where the window would lie as it was asked for.
    const tagMONITOR& monitor =
        placement.ptWanted
            ? NearestMonitor(RectAt(ptWanted, {placement.size.x + frame.x, placement.size.y + frame.y}), monitors)
            : monitors[std::min(placement.iMonitor, monitors.size() - 1)];
    const RECT& rcWork = monitor.rcWork;
    const POINT size = FitInside(placement.size, {rcWork.Width() - frame.x, rcWork.Height() - frame.y});
    const POINT outer = {size.x + frame.x, size.y + frame.y};

    RECT rcOuter = RectAt(ptWanted, outer);
    if (!placement.ptWanted)
    {
        const RECT& rcBounds = monitor.rcBounds;
        rcOuter = MovedInside(
            RectAt({rcBounds.left + (rcBounds.Width() - outer.x) / 2, rcBounds.top + (rcBounds.Height() - outer.y) / 2},
                   outer),
            rcWork);
    }
    else if (std::ranges::none_of(monitors, [&](const tagMONITOR& each) { return Overlap(rcOuter, each.rcBounds); }))
    {
        rcOuter = MovedInside(rcOuter, rcWork);
    }
    return RectAt({rcOuter.left + rcFrame.left, rcOuter.top + rcFrame.top}, size);
}

bool HasDisplay()
{
    const char* szDriver = SDL_GetCurrentVideoDriver();
    const std::string_view driver = szDriver ? szDriver : "dummy";
    return driver != "offscreen" && driver != "dummy" && !IsDisplayLost();
}

std::string GetWindowError()
{
    return SDL_GetError();
}

void* GetGLProcAddress(const char* szName)
{
    return SDL_GL_GetProcAddress(szName);
}
