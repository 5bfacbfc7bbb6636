/// A frame is `BeginFrame`, `BeginScene`, the caller's own drawing, `RenderOverlays` and `EndFrame`.
#pragma once

#include <cstdint>

/// Flag of `BeginFrame`.
constexpr uint32_t FRAME_NO_CLEAR = 1;

void BeginFrame(uint32_t dwFlags = 0);
/// To the fog colour, with the virtual screen's background over it. Changes the viewport.
void ClearFrame();
void BeginScene();
/// Bloom, the message box, the fade, the notice, the statistics and the debug menu. Leaves the virtual screen.
void RenderOverlays();
/// Presents the frame and measures it.
void EndFrame();
