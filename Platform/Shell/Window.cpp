#include "Platform/Shell/Window.h"

#include "Platform/Shell/SessionEnd.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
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
    const POINT pt = setup.ptPosition.value_or(POINT{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED});
    const RECT rcMonitor = GetNearestMonitor(nullptr).rcBounds;
    SDL_Window* pWindow =
        setup.bFullscreen
            ? SDL_CreateWindow(setup.title.c_str(), rcMonitor.left, rcMonitor.top, rcMonitor.Width(),
                               rcMonitor.Height(), SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN_DESKTOP)
            : SDL_CreateWindow(setup.title.c_str(), pt.x, pt.y, setup.dwWidth, setup.dwHeight, SDL_WINDOW_OPENGL);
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

void CWindow::PlaceWindowed(uint32_t dwWidth, uint32_t dwHeight)
{
    if (IsDisplayLost())
        return;
    const int iCentre = SDL_WINDOWPOS_CENTERED_DISPLAY(std::max(SDL_GetWindowDisplayIndex(GetHandle()), 0));
    const POINT pt = ptPosition.value_or(POINT{iCentre, iCentre});
    // The size comes first, so that leaving full screen goes straight to it.
    SDL_SetWindowSize(GetHandle(), dwWidth, dwHeight);
    SDL_SetWindowFullscreen(GetHandle(), 0);
    SDL_SetWindowSize(GetHandle(), dwWidth, dwHeight);
    SDL_SetWindowPosition(GetHandle(), pt.x, pt.y);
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
    RECT rc;
    if (IsDisplayLost())
        return {};
    SDL_GetWindowBordersSize(GetHandle(), &rc.top, &rc.left, &rc.bottom, &rc.right);
    return {rc.left + rc.right, rc.top + rc.bottom};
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
    const int iDisplay = pWindow ? std::max(SDL_GetWindowDisplayIndex(pWindow->GetHandle()), 0) : 0;
    tagMONITOR monitor{FALLBACK_BOUNDS};
    if (SDL_Rect rc; SDL_GetDisplayBounds(iDisplay, &rc) == 0)
        monitor.rcBounds = {rc.x, rc.y, rc.x + rc.w, rc.y + rc.h};
    if (SDL_DisplayMode mode; SDL_GetDesktopDisplayMode(iDisplay, &mode) == 0 && mode.refresh_rate > 0)
        monitor.dwRefreshRate = mode.refresh_rate;
    return monitor;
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
