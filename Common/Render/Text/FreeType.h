/// FreeType as the engine runs it: on the font pool, and reading through the file layer.
#pragma once

#include "Common/Render/Text/GlyphFont.h"

#include <freetype/freetype.h>

/// FreeType's 26.6 fixed point.
constexpr int32_t FIXED_ONE = 64;
/// Faces are set up this many times too wide and squeezed back, so that hinting leaves their horizontal metrics exact.
constexpr int32_t HORIZONTAL_OVERSAMPLING = 64;

/// Null when there is no memory.
CFontLibraryHandle OpenFontLibrary();

const char* GetFreeTypeErrorText(FT_Error error);
