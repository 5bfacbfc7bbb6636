/// The main window as the renderer and the game see it: its size, full screen or windowed, and presenting a frame.
#pragma once

#include "Platform/Shell/Window.h"

#include <string_view>

constexpr uint32_t DEFAULT_WIDTH = 1136;
constexpr uint32_t DEFAULT_HEIGHT = 640;
constexpr uint32_t DEFAULT_BPP = 16;

/// The screen that the engine asks for. The options and the game's choice of a resolution rewrite them.
extern uint32_t dwDefWidth;
extern uint32_t dwDefHeight;
extern uint32_t dwDefBPP;

/// The client size of the windowed mode, fixed by the first `UpdateDisplaySize`.
extern uint32_t dwWndClientWidth;
extern uint32_t dwWndClientHeight;
/// The window's size with its frame; the monitor's, in full screen.
extern uint32_t dwWndOuterWidth;
extern uint32_t dwWndOuterHeight;
extern tagMONITOR miMonitor;

/// Sets the default and the outer size for the mode in `OSEnv.bFullscreen`, and returns that.
bool UpdateDisplaySize();
/// Windowed only: sets the outer size for a client area of the default size.
void UpdateWindowFrameSize();
/// Makes the window cover its monitor, or frames it at the outer size and centres it.
void ApplyWindowStyle();

void MinimizeIfFullscreen();
void RestoreIfFullscreen();

/// In real pixels, whatever the virtual screen; zero without a window.
POINT GetClientSize();
void SetWindowTitle(std::string_view title);

/// Shows the finished frame and waits for its turn on the monitor, when the shell leaves that to the application.
void PresentFrame();
