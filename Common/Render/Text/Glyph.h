/// A rendered character: where its image lies in the atlas, and how it moves the pen.
#pragma once

#include "Common/Render/Text/FontDefaults.h"
#include "Common/Render/Text/PoolVector.h"

/// The code of every font's first glyph, whose texture coordinates show solid white.
constexpr char16_t GLYPH_WHITE = 0xffff;

struct tagKERNING
{
    char16_t code = 0; ///< Of the character before.
    float fKerning = 0;
};

/// In pixels.
struct tagGLYPH
{
    char16_t code = 0;
    uint32_t dwWidth = 0;
    uint32_t dwHeight = 0;
    int32_t iOffsetX = 0; ///< From the pen to the image's top-left corner, with y upward.
    int32_t iOffsetY = 0;
    float fAdvanceX = 0;
    float fAdvanceY = 0;
    float s0 = 0;
    float t0 = 0;
    float s1 = 0;
    float t1 = 0;
    CVectorHandle<tagKERNING> pKerning;
    int32_t iOutlineType = OUTLINE_NONE;
    float fOutlineThickness = 0;
};

void DeleteGlyph(tagGLYPH* pGlyph);
using CGlyphHandle = CHandle<tagGLYPH, DeleteGlyph>;

/// Null when there is no memory.
CGlyphHandle CreateGlyph();

/// A vector that owns its glyphs.
void DeleteGlyphVector(tagVECTOR<tagGLYPH*>* pGlyphs);
using CGlyphVectorHandle = CHandle<tagVECTOR<tagGLYPH*>, DeleteGlyphVector>;

/// Null when there is no memory.
CGlyphVectorHandle CreateGlyphVector();
/// Returns the glyph; null, with the glyph deleted, when there is no memory.
tagGLYPH* AppendGlyph(tagVECTOR<tagGLYPH*>& glyphs, CGlyphHandle pGlyph);

/// 0 for a pair that has none.
float GetGlyphKerning(const tagGLYPH& glyph, char16_t preceding);
