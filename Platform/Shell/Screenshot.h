/// The shell's own pictures of the window, which need nothing of the application.
#pragma once

#include "Platform/System/Geometry.h"

#include <optional>
#include <string>
#include <vector>

class CScreenshot
{
public:
    /// Reads the bound framebuffer.
    static std::optional<CScreenshot> Capture(POINT size);

    bool SavePng(const std::string& path) const;

private:
    POINT ptSize;
    std::vector<uint8_t> pixels; ///< RGBA, from the bottom row up.
};
