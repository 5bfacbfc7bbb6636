/// Rendered glyphs and their atlas in files, at the file's position. Each function is false for a null file. A read
/// refuses a damaged file, and then changes nothing.
#pragma once

#include "Common/Render/Text/Glyph.h"
#include "Common/Render/Text/GlyphAtlas.h"

struct tagXF;

/// The glyphs of a font, of which the first is the white one.
bool WriteGlyphCache(const tagVECTOR<tagGLYPH*>& glyphs, tagXF* pFile);
bool ReadGlyphCache(tagVECTOR<tagGLYPH*>& glyphs, tagXF* pFile);

bool WriteGlyphAtlas(const tagGLYPHATLAS& atlas, tagXF* pFile);
/// The atlas gets a new texture.
bool ReadGlyphAtlas(tagGLYPHATLAS& atlas, tagXF* pFile);
