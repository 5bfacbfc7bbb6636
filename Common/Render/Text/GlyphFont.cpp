#include "Common/Render/Text/GlyphFont.h"

#include "Common/Core/Log/Log.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Render/Text/FreeType.h"

#include <freetype/ftglyph.h>
#include <freetype/ftlcdfil.h>
#include <freetype/ftstroke.h>

namespace
{
constexpr int32_t GLYPH_GAP = 1;
constexpr int32_t WHITE_SIDE = 4;
/// Tells a glyph that would not load from other FreeType errors in the log.
constexpr int32_t LOAD_ERROR_LINE = 418;

using CGlyphImageHandle = CHandle<FT_GlyphRec_, FT_Done_Glyph>;

bool bKerning = false;

/// To a hundredth of a pixel, rounded as FreeType rounds a face of a hundred times the size. It refuses to make one
/// that large, so they come from the design units.
void SetVerticalMetrics(tagGLYPHFONT& font)
{
    constexpr float STEPS_PER_PIXEL = 100;
    constexpr float UNDERLINE_UNITS = 4096;
    const FT_FaceRec& face = *font.pFace;
    const auto steps = [&](FT_Short units) {
        return static_cast<float>(units) * font.fSize * STEPS_PER_PIXEL / static_cast<float>(face.units_per_EM);
    };
    const auto underline = [&](FT_Short units) {
        return RoundFloat(static_cast<float>(units) / UNDERLINE_UNITS * font.fSize);
    };

    font.fAscender = std::ceil(steps(face.ascender)) / STEPS_PER_PIXEL;
    font.fDescender = std::floor(steps(face.descender)) / STEPS_PER_PIXEL;
    font.fHeight = RoundFloat(steps(face.height)) / STEPS_PER_PIXEL;
    font.fLineGap = font.fDescender + (font.fHeight - font.fAscender);
    font.fUnderlinePosition = std::min(underline(face.underline_position), -2.0f);
    font.fUnderlineThickness = std::max(underline(face.underline_thickness), 1.0f);
}

void SetTexCoords(tagGLYPH& glyph, const tagGLYPHATLAS& atlas, const tagATLASREGION& region)
{
    glyph.s0 = static_cast<float>(region.x) / static_cast<float>(atlas.dwWidth);
    glyph.t0 = static_cast<float>(region.y) / static_cast<float>(atlas.dwHeight);
    glyph.s1 = static_cast<float>(region.x + region.iWidth) / static_cast<float>(atlas.dwWidth);
    glyph.t1 = static_cast<float>(region.y + region.iHeight) / static_cast<float>(atlas.dwHeight);
}

/// Room for an image, with a gap to its right and below it.
tagATLASREGION ReserveImage(tagGLYPHATLAS& atlas, int32_t iWidth, int32_t iHeight)
{
    const tagATLASREGION region = GetAtlasRegion(atlas, iWidth + GLYPH_GAP, iHeight + GLYPH_GAP);
    return {region.x, region.y, iWidth, iHeight};
}

bool AddWhiteGlyph(tagGLYPHFONT& font)
{
    const tagATLASREGION region = ReserveImage(*font.pAtlas, WHITE_SIDE, WHITE_SIDE);
    tagGLYPH* pGlyph = region ? AppendGlyph(*font.pGlyphs, CreateGlyph()) : nullptr;
    if (!pGlyph)
        return false;
    std::array<uint8_t, size_t{WHITE_SIDE} * ATLAS_DEPTH_RGBA> row;
    row.fill(0xff);
    SetAtlasRegion(*font.pAtlas, region, row.data(), 0);

    pGlyph->code = GLYPH_WHITE;
    pGlyph->dwWidth = pGlyph->dwHeight = WHITE_SIDE;
    pGlyph->iOffsetY = WHITE_SIDE;
    pGlyph->fAdvanceX = WHITE_SIDE + GLYPH_GAP;
    SetTexCoords(*pGlyph, *font.pAtlas, {region.x + WHITE_SIDE / 2, region.y + WHITE_SIDE / 2, 1, 1});
    return true;
}

bool IsSubpixel(const tagGLYPHFONT& font)
{
    return font.pAtlas->dwDepth == ATLAS_DEPTH_RGB;
}

FT_Error LoadIntoSlot(tagGLYPHFONT& font, FT_UInt index)
{
    FT_Int32 flags = font.iOutlineType == OUTLINE_NONE ? FT_LOAD_RENDER : FT_LOAD_NO_BITMAP;
    flags |= font.bHinting ? FT_LOAD_FORCE_AUTOHINT : FT_LOAD_NO_HINTING | FT_LOAD_NO_AUTOHINT;
    if (IsSubpixel(font))
    {
        flags |= FT_LOAD_TARGET_LCD;
        FT_Library_SetLcdFilter(font.pLibrary.get(), FT_LCD_FILTER_LIGHT);
        if (font.bFiltering)
            FT_Library_SetLcdFilterWeights(font.pLibrary.get(), font.LcdWeights.data());
    }
    return FT_Load_Glyph(font.pFace.get(), index, flags);
}

/// Makes a bitmap glyph of the outline in the face's slot.
FT_Error StrokeSlot(const tagGLYPHFONT& font, CGlyphImageHandle& pImage)
{
    FT_Stroker pStroker = nullptr;
    FT_Error error = FT_Stroker_New(font.pLibrary.get(), &pStroker);
    if (error)
        return error;
    const CHandle<FT_StrokerRec_, FT_Stroker_Done> pStrokerOwner(pStroker);
    FT_Stroker_Set(pStroker, TruncToInt(font.fOutlineThickness * FIXED_ONE), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);

    // Each step puts its result in the place of the glyph it was given, or leaves that glyph when it fails.
    FT_Glyph pGlyph = nullptr;
    error = FT_Get_Glyph(font.pFace->glyph, &pGlyph);
    if (!error && font.iOutlineType == OUTLINE_LINE)
        error = FT_Glyph_Stroke(&pGlyph, pStroker, true);
    else if (!error)
        error = FT_Glyph_StrokeBorder(&pGlyph, pStroker, font.iOutlineType == OUTLINE_INSIDE, true);
    if (!error)
        error =
            FT_Glyph_To_Bitmap(&pGlyph, IsSubpixel(font) ? FT_RENDER_MODE_LCD : FT_RENDER_MODE_NORMAL, nullptr, true);
    pImage.reset(pGlyph);
    return error;
}

/// An RGBA atlas takes the coverage as the alpha of white texels.
void CopyBitmap(tagGLYPHATLAS& atlas, const tagATLASREGION& region, const FT_Bitmap& bitmap)
{
    if (atlas.dwDepth != ATLAS_DEPTH_RGBA)
        return SetAtlasRegion(atlas, region, bitmap.buffer, bitmap.pitch);
    for (int32_t y = 0; y < region.iHeight; ++y)
    {
        for (int32_t x = 0; x < region.iWidth; ++x)
        {
            const std::array<uint8_t, ATLAS_DEPTH_RGBA> texel = {0xff, 0xff, 0xff, bitmap.buffer[y * bitmap.pitch + x]};
            SetAtlasRegion(atlas, {region.x + x, region.y + y, 1, 1}, texel.data(), 0);
        }
    }
}

/// Null when there is no room.
tagGLYPH* AddImage(tagGLYPHFONT& font, const FT_Bitmap& bitmap, int32_t iLeft, int32_t iTop)
{
    const uint32_t dwWidth = IsSubpixel(font) ? bitmap.width / ATLAS_DEPTH_RGB : bitmap.width;
    const tagATLASREGION region =
        ReserveImage(*font.pAtlas, static_cast<int32_t>(dwWidth), static_cast<int32_t>(bitmap.rows));
    tagGLYPH* pGlyph = region ? AppendGlyph(*font.pGlyphs, CreateGlyph()) : nullptr;
    if (!pGlyph)
        return nullptr;
    CopyBitmap(*font.pAtlas, region, bitmap);
    SetTexCoords(*pGlyph, *font.pAtlas, region);
    pGlyph->dwWidth = dwWidth;
    pGlyph->dwHeight = bitmap.rows;
    pGlyph->iOffsetX = iLeft;
    pGlyph->iOffsetY = iTop;
    pGlyph->iOutlineType = font.iOutlineType;
    pGlyph->fOutlineThickness = font.fOutlineThickness;
    return pGlyph;
}

enum class ELoadResult
{
    Loaded,
    NoRoom,
    Failed
};

ELoadResult LoadGlyph(tagGLYPHFONT& font, char16_t code)
{
    const FT_UInt index = FT_Get_Char_Index(font.pFace.get(), code);
    if (const FT_Error error = LoadIntoSlot(font, index))
    {
        Log(LOG_NORMAL, "FT_Error (line %d, code 0x%02x) : %s!", LOAD_ERROR_LINE, error, GetFreeTypeErrorText(error));
        return ELoadResult::Failed;
    }
    CGlyphImageHandle pStroked;
    if (const FT_Error error = font.iOutlineType == OUTLINE_NONE ? FT_Err_Ok : StrokeSlot(font, pStroked))
    {
        Log(LOG_NORMAL, "FT_Error 0x%02x: %s!", error, GetFreeTypeErrorText(error));
        return ELoadResult::Failed;
    }

    const FT_GlyphSlotRec& slot = *font.pFace->glyph;
    const auto* pOutline = reinterpret_cast<FT_BitmapGlyph>(pStroked.get());
    tagGLYPH* pGlyph = pOutline ? AddImage(font, pOutline->bitmap, pOutline->left, pOutline->top)
                                : AddImage(font, slot.bitmap, slot.bitmap_left, slot.bitmap_top);
    if (!pGlyph)
        return ELoadResult::NoRoom;

    // Hinting would round the advance.
    FT_Load_Glyph(font.pFace.get(), index, FT_LOAD_NO_HINTING);
    pGlyph->code = code;
    pGlyph->fAdvanceX = static_cast<float>(slot.advance.x) / FIXED_ONE;
    pGlyph->fAdvanceY = static_cast<float>(slot.advance.y) / FIXED_ONE;
    return ELoadResult::Loaded;
}

float ReadKerning(FT_Face pFace, char16_t preceding, char16_t code)
{
    FT_Vector kerning = {};
    FT_Get_Kerning(pFace, FT_Get_Char_Index(pFace, preceding), FT_Get_Char_Index(pFace, code), FT_KERNING_UNFITTED,
                   &kerning);
    return static_cast<float>(kerning.x) / (FIXED_ONE * HORIZONTAL_OVERSAMPLING);
}
} // namespace

CGlyphFontHandle CreateGlyphFont(tagGLYPHATLAS& atlas, std::string_view file, float fSize, int32_t iOutlineType,
                                 float fOutlineThickness)
{
    CGlyphFontHandle pFont(NewFontRecord<tagGLYPHFONT>());
    if (!pFont)
        return nullptr;
    pFont->pGlyphs = CreateGlyphVector();
    pFont->pRefused = CreateVector<char16_t>();
    pFont->pAtlas = &atlas;
    pFont->szFile = file;
    pFont->pLibrary = OpenFontLibrary();
    pFont->fSize = fSize;
    pFont->iOutlineType = iOutlineType;
    pFont->fOutlineThickness = fOutlineThickness;
    if (!pFont->pGlyphs || !pFont->pRefused || !pFont->pLibrary ||
        !LoadGlyphFace(*pFont->pLibrary, pFont->szFile, fSize, pFont->pFace) || !AddWhiteGlyph(*pFont))
        return nullptr;
    SetVerticalMetrics(*pFont);
    return pFont;
}

void DeleteGlyphFont(tagGLYPHFONT* pFont)
{
    DeleteFontRecord(pFont);
}

size_t LoadGlyphs(tagGLYPHFONT& font, std::u16string_view text)
{
    size_t loaded = 0;
    for (const char16_t code : text)
    {
        const ELoadResult result = LoadGlyph(font, code);
        if (result == ELoadResult::Failed)
            break;
        loaded += result == ELoadResult::Loaded;
    }
    UploadGlyphAtlas(*font.pAtlas);
    GenerateKerning(font);
    return text.size() - loaded;
}

tagGLYPH* FindGlyph(const tagGLYPHFONT& font, char16_t code)
{
    for (tagGLYPH* pGlyph : *font.pGlyphs)
    {
        if (pGlyph->code == code && (code == GLYPH_WHITE || (pGlyph->iOutlineType == font.iOutlineType &&
                                                             pGlyph->fOutlineThickness == font.fOutlineThickness)))
            return pGlyph;
    }
    return nullptr;
}

tagGLYPH& GetGlyph(tagGLYPHFONT& font, char16_t code)
{
    if (tagGLYPH* pGlyph = FindGlyph(font, code))
        return *pGlyph;
    if (!VectorContains(*font.pRefused, code, std::minus<>()))
    {
        if (LoadGlyphs(font, {&code, 1}) == 0)
            return *VectorBack(*font.pGlyphs);
        VectorPushBack(*font.pRefused, code);
    }
    return *VectorGet(*font.pGlyphs, 0);
}

void SetTextKerning(bool bOn)
{
    bKerning = bOn;
}

void GenerateKerning(tagGLYPHFONT& font)
{
    if (!bKerning)
        return;
    const std::span<tagGLYPH* const> characters(font.pGlyphs->begin() + 1, font.pGlyphs->end());
    for (tagGLYPH* pGlyph : characters)
    {
        VectorClear(*pGlyph->pKerning);
        for (const tagGLYPH* pBefore : characters)
        {
            if (const float fKerning = ReadKerning(font.pFace.get(), pBefore->code, pGlyph->code); fKerning != 0)
                VectorPushBack(*pGlyph->pKerning, {pBefore->code, fKerning});
        }
    }
}
