/// Pictures of the window.
#pragma once

#include "Common/Render/Images/ImageBuffer.h"

/// The window's area of the bound framebuffer, upright and opaque, in 32 bits.
bool ReadFramePixels(CImageBuffer& image);

/// Writes that picture as a PNG of the given size, and creates its folders.
bool SaveScreenshot(std::string_view path, uint32_t dwWidth, uint32_t dwHeight);
