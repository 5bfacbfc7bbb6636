/// Whole frames to show while the frame loop stands still.
#pragma once

#include <cstdint>
#include <string_view>

struct tagITEXINFO;

/// From 0 to 1; the next `DrawLoadingScreen` shows it.
extern float fLoadingProgress;
/// Shown in the middle of the screen when set. The caller keeps it alive.
extern tagITEXINFO* htexLoadingBackground;

/// Each draws the first frame: with one of the two standard pictures, or with a named one.
void ShowLoadingScreen(bool bAlt);
void ShowLoadingScreenWith(std::string_view picture);
/// Does nothing unless the screen is shown.
void DrawLoadingScreen();
/// Draws the full bar and lets go of the pictures.
void EndLoadingScreen();
/// Lets go of them without drawing.
void ResetLoadingScreen();

/// Fills both buffers with the overlays alone. The flags are those of `BeginFrame`.
void PresentTwoFrames(uint32_t dwFlags);
