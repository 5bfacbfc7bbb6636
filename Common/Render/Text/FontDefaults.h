/// What a font gets where its user leaves the choice to the engine.
#pragma once

#include "Common/Render/Device/GL.h"

#include <cstdint>

/// Kinds of outline: a line along the glyph's edge, or the glyph grown or shrunk by the thickness.
constexpr int32_t OUTLINE_NONE = 0;
constexpr int32_t OUTLINE_LINE = 1;
constexpr int32_t OUTLINE_OUTSIDE = 2;
constexpr int32_t OUTLINE_INSIDE = 3;

struct tagFONTDEFAULTS
{
    float fSize = 24; ///< In pixels of a screen 640 high, until `InitFonts` scales it to the real one.
    uint32_t dwAtlasWidth = 1024;
    uint32_t dwAtlasHeight = 1024;
    uint32_t dwAtlasDepth = 1;
    int32_t iOutlineType = OUTLINE_NONE;
    float fOutlineThickness = 0;
    uint32_t dwMinFilter = GL_LINEAR;
    uint32_t dwMagFilter = GL_LINEAR;
    uint32_t dwPoolSize = 0x100000; ///< 0 leaves the fonts to the engine's allocator.
};

extern tagFONTDEFAULTS FontDefaults;

/// Before the renderer starts.
void SetFontDefaults(const tagFONTDEFAULTS& defaults);
