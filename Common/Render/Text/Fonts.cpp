/*
 * Keeps the loaded fonts in one list and steers which of them is current. A request goes through
 * `AcquireFont`, which fills in the defaults, looks for a match and otherwise builds the quad
 * buffer, atlas and glyph fonts; the handle it returns gives its reference back through
 * `ReleaseFont`. Scale, flags, preloading and kerning act on `pCurFont`, so a font has to be
 * selected first, which `CFontScope` does and later undoes. `InitFonts` comes before the first
 * font, since it makes the pool that the fonts' blocks are taken from.
 */
#include "Common/Render/Text/Fonts.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/XFile.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Core/Strings/Scanner.h"
#include "Common/Core/Strings/Strings.h"

#include <string>

CLL<tagFONTINFO> llFonts;
tagFONTINFO* pCurFont = nullptr;
tagFONTINFO* pPrevFont = nullptr;

namespace
{
constexpr float REFERENCE_SCREEN_HEIGHT = 640;
constexpr uint32_t FIRST_ATLAS_SIDE = 256;
constexpr float FIXED_WIDENING = 1.25f;

/// The default size before `InitFonts` scaled it, so that a second start does not scale it twice.
std::optional<float> unscaledSize;

template <typename T>
void UseDefault(T& value, T fallback)
{
    if (value == 0)
        value = fallback;
}

tagFONTDESC WithDefaults(tagFONTDESC desc)
{
    UseDefault(desc.fSize, FontDefaults.fSize);
    UseDefault(desc.dwAtlasWidth, FontDefaults.dwAtlasWidth);
    UseDefault(desc.dwAtlasHeight, FontDefaults.dwAtlasHeight);
    UseDefault(desc.dwAtlasDepth, FontDefaults.dwAtlasDepth);
    // `OUTLINE_NONE` is 0 too, so a request without an outline takes the default type.
    UseDefault(desc.iOutlineType, FontDefaults.iOutlineType);
    UseDefault(desc.fOutlineThickness, FontDefaults.fOutlineThickness);
    return desc;
}

CPath ChooseFontFile(const CPath& szName)
{
    CPath szFile;
    if (szFile.Format("%s%s.ttf", szName.CStr(), OSEnv.szLang.CStr()) && FileExists(szFile))
        return szFile;
    return CPath::Formatted("%s.ttf", szName.CStr());
}

void ApplyScaleFilters(tagFONTINFO& font)
{
    if (!font.pAtlas)
        return;
    // At any other scale texels and pixels no longer match one to one, so the image is always
    // smoothed, whatever the defaults say.
    if (font.fScale == 1)
        SetAtlasFilters(*font.pAtlas, FontDefaults.dwMinFilter, FontDefaults.dwMagFilter);
    else
        SetAtlasFilters(*font.pAtlas, GL_LINEAR, GL_LINEAR);
}

void DeleteGlyphParts(tagFONTINFO& font)
{
    // The glyph fonts were made on the atlas, so they go before it.
    font.pOutlineFont.reset();
    font.pGlyphFont.reset();
    font.pAtlas.reset();
}

/// The atlas and the glyph fonts: all that the font needs, or none.
bool CreateGlyphParts(tagFONTINFO& font)
{
    const CPath szFile = ChooseFontFile(font.szName);
    const bool bOutlined = font.iOutlineType != OUTLINE_NONE;
    font.pAtlas = CreateGlyphAtlas(font.dwAtlasWidth, font.dwAtlasHeight, font.dwAtlasDepth);
    if (font.pAtlas)
        font.pGlyphFont = CreateGlyphFont(*font.pAtlas, szFile, font.fSize, OUTLINE_NONE, 0);
    if (font.pGlyphFont && bOutlined)
        font.pOutlineFont =
            CreateGlyphFont(*font.pAtlas, szFile, font.fSize, font.iOutlineType, font.fOutlineThickness);
    // Each step above runs only if the one before it worked, so this one test catches a failed
    // atlas, glyph font or outline font.
    if (!font.pGlyphFont || (bOutlined && !font.pOutlineFont))
    {
        DeleteGlyphParts(font);
        return false;
    }
    SetTextureName(font.pAtlas->pTexture.get(), CPath::Formatted("%s%d", font.szName.CStr(), TruncToInt(font.fSize)));
    ApplyScaleFilters(font);
    return true;
}

/// Without a reference yet.
tagFONTINFO* AddFont(std::string_view name, const tagFONTDESC& desc)
{
    auto pFont = std::make_unique<tagFONTINFO>();
    pFont->pVB = CreateQuadBuffer(MAX_TEXT_QUADS);
    pFont->dwFlags = desc.dwFlags | (desc.iOutlineType == OUTLINE_NONE ? 0 : FONTF_OUTLINE);
    pFont->fSize = desc.fSize;
    pFont->iOutlineType = desc.iOutlineType;
    pFont->fOutlineThickness = desc.fOutlineThickness;
    pFont->dwAtlasWidth = desc.dwAtlasWidth;
    pFont->dwAtlasHeight = desc.dwAtlasHeight;
    pFont->dwAtlasDepth = desc.dwAtlasDepth;
    pFont->szName = name;
    if (!pFont->pVB || !CreateGlyphParts(*pFont))
        return nullptr;
    return llFonts.AddTail(std::move(pFont));
}

void FreeFont(tagFONTINFO* pFont)
{
    const std::unique_ptr<tagFONTINFO> pFreed = llFonts.Detach(pFont);
    // The font is already out of the list here, so `GetFirstFont` cannot return the one that is
    // being freed.
    if (pCurFont == pFont)
        pCurFont = GetFirstFont();
    if (pPrevFont == pFont)
        pPrevFont = nullptr;
}

/// Returns how many of the characters the font still lacks.
size_t LoadMissingGlyphs(tagGLYPHFONT& font, std::u16string_view characters)
{
    std::u16string missing;
    for (const char16_t code : characters)
    {
        // A code that occurs twice is asked for once: "abba" with nothing loaded becomes "ab".
        if (!FindGlyph(font, code) && missing.find(code) == std::u16string::npos)
            missing += code;
    }
    return missing.empty() ? 0 : LoadGlyphs(font, missing);
}

void MakeGlyphFixed(tagFONTINFO& font, char16_t code)
{
    const tagGLYPH* pPlain = FindGlyph(*font.pGlyphFont, code);
    if (!pPlain)
        return;
    // The width comes from the texture coordinates, which stay as they are, so a second call does
    // not widen the glyph again. A glyph that spans 8 texels of the atlas gets 8 * 1.25 = 10 as
    // width and advance.
    const float fWidth = (pPlain->s1 - pPlain->s0) * static_cast<float>(font.pAtlas->dwWidth) * FIXED_WIDENING;
    // The outline glyph takes the measure of the plain one, so that the two keep the same advance.
    for (const tagGLYPHFONT* pGlyphFont : {font.pGlyphFont.get(), font.pOutlineFont.get()})
    {
        if (tagGLYPH* pGlyph = pGlyphFont ? FindGlyph(*pGlyphFont, code) : nullptr)
        {
            pGlyph->dwWidth = TruncToInt(fWidth);
            pGlyph->fAdvanceX = fWidth;
            pGlyph->iOffsetX = 0;
        }
    }
}
} // namespace

bool InitFonts(std::string_view defaultName)
{
    unscaledSize = FontDefaults.fSize;
    // A size of 24 on a screen 1080 high becomes 24 * 1080 / 640 = 40.5.
    FontDefaults.fSize = FontDefaults.fSize * static_cast<float>(OSEnv.dwHeight) / REFERENCE_SCREEN_HEIGHT;
    CreateFontPool(FontDefaults.dwPoolSize);
    tagFONTINFO* pDefault = GetFont(defaultName);
    pCurFont = pDefault ? pDefault : GetFirstFont();
    pPrevFont = nullptr;
    return pCurFont != nullptr;
}

void FreeFonts()
{
    while (llFonts.pHead)
    {
        FreeFont(llFonts.pHead);
        LogFontPoolUsage();
    }
    // Only now, as the fonts freed above still had blocks in the pool.
    DestroyFontPool();
    // Without a start before it there is no saved size, and the present one stays.
    FontDefaults.fSize = std::exchange(unscaledSize, std::nullopt).value_or(FontDefaults.fSize);
}

void ReloadFonts()
{
    if (pFontPool && OSEnv.bDebug)
        Log(LOG_NORMAL, "Reloading fonts...");
    // All go before any comes back, which leaves the pool in one piece.
    std::ranges::for_each(llFonts, DeleteGlyphParts);
    LogFontPoolUsage();
    for (tagFONTINFO& font : llFonts)
    {
        // A font that fails here stays in the list without glyphs, so pointers and references to
        // it remain valid.
        CreateGlyphParts(font);
        LogFontPoolUsage();
    }
}

CFontHandle AcquireFont(std::string_view name, const tagFONTDESC& desc)
{
    // Defaults go in before the search, so that a size of 0 and the default size written out find
    // the same font.
    const tagFONTDESC wanted = WithDefaults(desc);
    tagFONTINFO* pFont = llFonts.FindIf([&](const tagFONTINFO& font) {
        return font.fSize == wanted.fSize && font.iOutlineType == wanted.iOutlineType &&
               font.fOutlineThickness == wanted.fOutlineThickness && EqualsNoCase(font.szName, name);
    });
    if (!pFont)
        pFont = AddFont(name, wanted);
    if (pFont)
        ++pFont->nRefs;
    LogFontPoolUsage();
    return CFontHandle(pFont);
}

tagFONTINFO* GetFont(std::string_view fullName)
{
    if (tagFONTINFO* pFont =
            llFonts.FindIf([&](const tagFONTINFO& font) { return EqualsNoCase(font.szName, fullName); }))
        return pFont;

    // "Mini18" is split into the name "Mini" and the size 18. Fonts are stored under the name
    // without the digits, so the search above does not find "Mini18", and `AcquireFont` matches it
    // by name and size instead.
    const std::string_view name(fullName.begin(), std::ranges::find_if(fullName, IsDigit));
    int32_t iSize = 0;
    CScanner(fullName.substr(name.size())).Read(iSize);
    // The first font gets a small atlas of its own; for later ones the 0 selects the default
    // sides.
    const uint32_t dwSide = GetFirstFont() ? 0 : FIRST_ATLAS_SIDE;
    // The released handle leaves its reference counted, so the font lives until `FreeFonts`. Each
    // call that gets this far adds one more.
    return AcquireFont(name, {.fSize = static_cast<float>(iSize), .dwAtlasWidth = dwSide, .dwAtlasHeight = dwSide})
        .release();
}

tagFONTINFO* ReleaseFont(tagFONTINFO* pFont)
{
    // A handle may be released after `FreeFonts`; its pointer is compared with the list before
    // anything is read through it.
    if (!IsFontLoaded(pFont))
        return nullptr;
    if (--pFont->nRefs > 0)
        return pFont;
    FreeFont(pFont);
    LogFontPoolUsage();
    return nullptr;
}

tagFONTINFO* GetFirstFont()
{
    return llFonts.pHead;
}

bool IsFontLoaded(const tagFONTINFO* pFont)
{
    // Compares addresses only, so the pointer may belong to a font that is gone.
    return llFonts.FindIf([&](const tagFONTINFO& font) { return &font == pFont; }) != nullptr;
}

tagFONTINFO* SelectFont(tagFONTINFO* pFont)
{
    if (!pFont)
        pFont = GetFirstFont();
    // Selecting the current font again must not overwrite the previous one with it.
    if (pFont != pCurFont)
        pPrevFont = std::exchange(pCurFont, pFont);
    return pCurFont;
}

tagFONTINFO* SelectOverlayFont(bool bFirst)
{
    // The new font is worked out before `pCurFont` changes. With B current and A first, `true`
    // selects A and remembers B, and a following `false` selects B and remembers A.
    pPrevFont = std::exchange(pCurFont, bFirst || !pPrevFont ? GetFirstFont() : pPrevFont);
    return pCurFont;
}

void SetFontScale(float fScale)
{
    if (!pCurFont)
        return;
    pCurFont->fScale = fScale;
    ApplyScaleFilters(*pCurFont);
}

uint32_t SetFontFlags(uint32_t dwFlags)
{
    return pCurFont ? std::exchange(pCurFont->dwFlags, dwFlags) : 0;
}

float GetFontLineHeight(const tagFONTINFO* pFont)
{
    if (!pFont)
        pFont = pCurFont;
    return pFont && pFont->pGlyphFont ? pFont->pGlyphFont->fHeight * pFont->fScale : 0;
}

size_t PreloadGlyphs(std::u16string_view characters, bool bFixed)
{
    if (!HasUsableFont())
        return characters.size();
    size_t missing = LoadMissingGlyphs(*pCurFont->pGlyphFont, characters);
    // A character that both fonts lack counts twice.
    if (pCurFont->pOutlineFont)
        missing += LoadMissingGlyphs(*pCurFont->pOutlineFont, characters);
    // Comes after the loading, as `MakeGlyphFixed` passes over glyphs that are not there.
    if (bFixed)
        std::ranges::for_each(characters, [](char16_t code) { MakeGlyphFixed(*pCurFont, code); });
    return missing;
}

void RebuildFontKerning()
{
    if (HasUsableFont())
        GenerateKerning(*pCurFont->pGlyphFont);
}

void ResetTextQueues()
{
    for (tagFONTINFO& font : llFonts)
        font.dwQueued = font.dwFlushed = 0;
}

void EndTextFrame() {}

// `pSavedFont` is declared before `pFont` and so takes the current font before `SelectFont`
// changes it. Swapping the two members would save the chosen font instead.
CFontScope::CFontScope(tagFONTINFO* pChosen, float fScale, std::optional<uint32_t> flags) : pFont(SelectFont(pChosen))
{
    if (!pFont)
        return;
    fSavedScale = pFont->fScale;
    SetFontScale(fScale);
    // Without new flags the font's own are set again, which leaves them alone but still saves them
    // for the destructor.
    dwSavedFlags = SetFontFlags(flags.value_or(pFont->dwFlags));
}

CFontScope::~CFontScope()
{
    if (IsFontLoaded(pFont))
    {
        // Code inside the scope may have selected another font, and the two setters below act on
        // the current one.
        SelectFont(pFont);
        SetFontScale(fSavedScale);
        SetFontFlags(dwSavedFlags);
    }
    // If the font of before was freed meanwhile, or there was none, the first font becomes
    // current.
    SelectFont(IsFontLoaded(pSavedFont) ? pSavedFont : nullptr);
}
