/*
 * Makes and frees glyphs and the vectors that own them, all in font memory. A glyph always gets
 * its kerning vector with it, so `GetGlyphKerning` follows the pointer without a check.
 */
#include "Common/Render/Text/Glyph.h"

CGlyphHandle CreateGlyph()
{
    CGlyphHandle pGlyph(NewFontRecord<tagGLYPH>());
    if (pGlyph)
        pGlyph->pKerning = CreateVector<tagKERNING>();
    return pGlyph && pGlyph->pKerning ? std::move(pGlyph) : nullptr;
}

void DeleteGlyph(tagGLYPH* pGlyph)
{
    DeleteFontRecord(pGlyph);
}

CGlyphVectorHandle CreateGlyphVector()
{
    return CGlyphVectorHandle(CreateVector<tagGLYPH*>().release());
}

void DeleteGlyphVector(tagVECTOR<tagGLYPH*>* pGlyphs)
{
    if (pGlyphs)
        std::ranges::for_each(*pGlyphs, DeleteGlyph);
    DeleteVector(pGlyphs);
}

tagGLYPH* AppendGlyph(tagVECTOR<tagGLYPH*>& glyphs, CGlyphHandle pGlyph)
{
    // The handle lets go only once the vector holds the pointer, so a failed append still deletes
    // the glyph.
    return pGlyph && VectorPushBack(glyphs, pGlyph.get()) ? pGlyph.release() : nullptr;
}

float GetGlyphKerning(const tagGLYPH& glyph, char16_t preceding)
{
    const tagKERNING* pPair = std::ranges::find(*glyph.pKerning, preceding, &tagKERNING::code);
    return pPair == glyph.pKerning->end() ? 0 : pPair->fKerning;
}
