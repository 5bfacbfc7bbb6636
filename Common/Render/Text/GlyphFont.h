/// One face at one size, plain or as an outline, whose glyphs are rendered into an atlas when they are first needed.
#pragma once

#include "Common/Core/Maths/Scalar.h"
#include "Common/Render/Text/Glyph.h"
#include "Common/Render/Text/GlyphAtlas.h"

#include <array>

struct FT_FaceRec_;
struct FT_LibraryRec_;

void CloseFontLibrary(FT_LibraryRec_* pLibrary);
void CloseFontFace(FT_FaceRec_* pFace);
using CFontLibraryHandle = CHandle<FT_LibraryRec_, CloseFontLibrary>;
using CFontFaceHandle = CHandle<FT_FaceRec_, CloseFontFace>;

struct tagGLYPHFONT
{
    CGlyphVectorHandle pGlyphs;
    CVectorHandle<char16_t> pRefused; ///< Characters that `GetGlyph` could not load, and does not try again.
    tagGLYPHATLAS* pAtlas = nullptr;  ///< Outlives the font.
    CPath szFile;
    CFontLibraryHandle pLibrary;
    CFontFaceHandle pFace;
    float fSize = 0;
    bool bHinting = true;
    int32_t iOutlineType = OUTLINE_NONE;
    float fOutlineThickness = 0;
    bool bFiltering = true; ///< An RGB atlas is filtered with these weights.
    std::array<uint8_t, 5> LcdWeights = {0x10, 0x40, 0x70, 0x40, 0x10};
    float fHeight = 0; ///< From one baseline to the next.
    float fLineGap = 0;
    float fAscender = 0;
    float fDescender = 0; ///< Negative.
    float fUnderlinePosition = 0;
    float fUnderlineThickness = 0;
};

void DeleteGlyphFont(tagGLYPHFONT* pFont);
using CGlyphFontHandle = CHandle<tagGLYPHFONT, DeleteGlyphFont>;

/// Null when the face cannot be loaded, or there is no room for the font or its white glyph.
CGlyphFontHandle CreateGlyphFont(tagGLYPHATLAS& atlas, std::string_view file, float fSize, int32_t iOutlineType,
                                 float fOutlineThickness);
/// Opens the face unless it is open, and sets it up for the size.
bool LoadGlyphFace(FT_LibraryRec_& library, const CPath& szFile, float fSize, CFontFaceHandle& pFace);

/// Adds a glyph for each character and uploads the atlas once. Returns how many could not be loaded.
size_t LoadGlyphs(tagGLYPHFONT& font, std::u16string_view text);
/// Null when the glyph has not been loaded.
tagGLYPH* FindGlyph(const tagGLYPHFONT& font, char16_t code);
/// Loads the glyph on its first use. The white glyph stands in for one that cannot be loaded.
tagGLYPH& GetGlyph(tagGLYPHFONT& font, char16_t code);

/// Off at the start. It takes effect with a font's next new glyph, or `GenerateKerning`.
void SetTextKerning(bool bOn);
void GenerateKerning(tagGLYPHFONT& font);
