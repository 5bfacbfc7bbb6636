/// A top-level window and its OpenGL ES 2 context.
#pragma once

#include "Platform/System/Geometry.h"
#include "Platform/System/Handle.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct SDL_Cursor;
struct SDL_Window;

struct tagWINDOWSETUP
{
    std::string title;
    std::string iconPath;            ///< A PNG file; without one the window has the system's icon.
    std::optional<POINT> ptPosition; ///< Of the frame's corner; centred when there is none.
    uint32_t dwWidth = 640;          ///< Of the client area.
    uint32_t dwHeight = 480;
    bool bFullscreen = false;
    uint32_t dwColorBits = 32;
    uint32_t dwDepthBits = 24;
};

struct tagMONITOR
{
    RECT rcBounds;
    RECT rcWork; ///< The bounds less what panels and docks keep for themselves.
    uint32_t dwRefreshRate = 60;
};

/// What a window that is not to cover its monitor asks of the desktop.
struct tagPLACEMENT
{
    std::optional<POINT> ptWanted; ///< The frame's corner; without one, the window is centred on `iMonitor`.
    POINT size;                    ///< Of the client area.
    RECT rcFrame;                  ///< How far the frame reaches out beyond the client area on each side.
    size_t iMonitor = 0;
};

/// Keeps the connection to the window system open. Windows and monitors need one. While it is open, a hang-up of the
/// terminal is a close, as SIGINT and SIGTERM are.
class CWindowSystem : CPinned
{
public:
    CWindowSystem();
    ~CWindowSystem();

    /// Empty while there is a connection.
    const std::string& GetError() const { return error; }

private:
    std::string error;
};

class CWindow : CPinned
{
public:
    /// Null on failure; `GetWindowError` then says why.
    static std::unique_ptr<CWindow> Create(const tagWINDOWSETUP& setup);

    /// Makes the context current as well.
    bool CreateContext(uint32_t dwSwapInterval);
    void ReleaseContext() { pContext.reset(); }
    void SwapBuffers();

    void SetTitle(const std::string& title);
    void CoverMonitor();
    /// Gives the window a frame and this client size, and centres it on its monitor unless it was given a position;
    /// `PlaceOnDesktop` keeps it on the desktop. Returns the client size that it gave.
    POINT PlaceWindowed(uint32_t dwWidth, uint32_t dwHeight);
    void Minimize();
    /// While it is captured, the mouse reports to this window from outside it too.
    void CaptureMouse(bool bCapture);
    void ShowArrowCursor();
    void ShowWaitCursor();

    POINT GetClientSize() const;
    /// The client area's corner on the desktop.
    POINT GetPosition() const;
    /// What a frame adds to the client size.
    POINT GetFrameSize() const;
    SDL_Window* GetHandle() const { return pHandle.get(); }

private:
    CWindow(SDL_Window* pWindow, std::optional<POINT> ptWanted) : pHandle(pWindow), ptPosition(ptWanted) {}

    /// The frame that the window manager put round the window when it last had one: a window that covers its monitor
    /// has none, until it leaves full screen.
    RECT GetKnownFrame();

    static void DestroyWindow(SDL_Window* pWindow);
    static void DestroyContext(void* pCreated);
    static void DestroyCursor(SDL_Cursor* pCursor);

    CHandle<SDL_Window, DestroyWindow> pHandle;
    CHandle<void, DestroyContext> pContext;
    CHandle<SDL_Cursor, DestroyCursor> pWaitCursor;
    std::optional<POINT> ptPosition;
    RECT rcKnownFrame;
};

/// The monitor that holds the window; the first one, without a window.
tagMONITOR GetNearestMonitor(const CWindow* pWindow);

/// Keeps a window on the desktop, and returns its client area. A window whose frame would not fit in the usable area
/// of its monitor is scaled down, keeping its proportions, until it does. A window with a position goes on the monitor
/// nearest to it, and where its frame would lie off every monitor, it moves onto that one's usable area.
RECT PlaceOnDesktop(const tagPLACEMENT& placement, std::span<const tagMONITOR> monitors);

/// Whether windows really show, which they do not on the offscreen driver, nor once the display is lost.
bool HasDisplay();

std::string GetWindowError();

/// An entry point of a GL extension, or null.
void* GetGLProcAddress(const char* szName);
