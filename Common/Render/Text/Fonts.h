/// The font registry. Fonts are shared by name, size and outline, and one of them is current for all printing and
/// measuring. The first is the default font.
#pragma once

#include "Common/Core/Lists/List.h"
#include "Common/Render/Draw/VertexBuffer.h"
#include "Common/Render/Text/FontDefaults.h"
#include "Common/Render/Text/GlyphFont.h"

#include <optional>

constexpr uint32_t FONTF_SHADOW = 0x00000001;
constexpr uint32_t FONTF_OUTLINE = 0x00000002;
constexpr uint32_t FONTF_WORLD = 0x80000000; ///< Draw with the caller's matrices.

/// What one print can hold, shadow and outline included.
constexpr uint32_t MAX_TEXT_QUADS = 2048;

struct tagFONTINFO
{
    CVertexBufferHandle pVB;
    /// These three are null after a reload that failed; such a font prints nothing.
    CGlyphAtlasHandle pAtlas;
    CGlyphFontHandle pGlyphFont;
    CGlyphFontHandle pOutlineFont;
    uint32_t dwFlushed = 0; ///< The quads of the queue that are drawn already.
    uint32_t dwQueued = 0;
    uint32_t dwFlags = 0;
    int32_t nRefs = 0;
    float fSize = 0;
    float fScale = 1;
    int32_t iOutlineType = OUTLINE_NONE;
    float fOutlineThickness = 0;
    uint32_t dwAtlasWidth = 0;
    uint32_t dwAtlasHeight = 0;
    uint32_t dwAtlasDepth = 0;
    CPath szName;
    tagFONTINFO* pPrev = nullptr;
    tagFONTINFO* pNext = nullptr;
};

/// What a font is asked for with, as in `AcquireFont(name, {.fSize = 32})`. A 0 stands for the default.
struct tagFONTDESC
{
    float fSize = 0; ///< In pixels.
    uint32_t dwAtlasWidth = 0;
    uint32_t dwAtlasHeight = 0;
    uint32_t dwAtlasDepth = 0;
    int32_t iOutlineType = OUTLINE_NONE;
    float fOutlineThickness = 0;
    uint32_t dwFlags = 0;
};

extern CLL<tagFONTINFO> llFonts;
extern tagFONTINFO* pCurFont;
extern tagFONTINFO* pPrevFont;

/// Drops a reference; the last one frees the font. Returns the font while it lives on.
tagFONTINFO* ReleaseFont(tagFONTINFO* pFont);

/// One reference to a font.
using CFontHandle = CHandle<tagFONTINFO, ReleaseFont>;

/// Scales the default size to the screen, makes the pool and loads the default font. False when no font is current.
bool InitFonts(std::string_view defaultName);
/// Frees every font whatever its count, and the pool.
void FreeFonts();
/// Builds every font anew from its file, for when the language has changed.
void ReloadFonts();

/// The file is "<name><language>.ttf" where that exists, else "<name>.ttf". A font that is shared keeps the atlas and
/// the flags of its first user.
CFontHandle AcquireFont(std::string_view name, const tagFONTDESC& desc = {});
/// The font of this name; or a font that the registry keeps, where digits in the name give its size, as in "Mini18".
tagFONTINFO* GetFont(std::string_view fullName);
tagFONTINFO* GetFirstFont();
/// For who remembers a font without holding a reference.
bool IsFontLoaded(const tagFONTINFO* pFont);

/// Null means the first font. Both return the font that is current then.
tagFONTINFO* SelectFont(tagFONTINFO* pFont);
/// To the first font, or back to the one before.
tagFONTINFO* SelectOverlayFont(bool bFirst);

/// Whether a font is current, and has its glyphs.
inline bool HasUsableFont()
{
    return pCurFont && pCurFont->pGlyphFont;
}

/// Of the current font, which keeps them.
void SetFontScale(float fScale);
/// Returns the flags of before.
uint32_t SetFontFlags(uint32_t dwFlags);
/// At the font's scale. Null means the current font.
float GetFontLineHeight(const tagFONTINFO* pFont = nullptr);

/// Renders characters of the current font ahead of their use, and returns how many glyphs could not be had. `bFixed`
/// widens each by a quarter and makes that its advance.
size_t PreloadGlyphs(std::u16string_view characters, bool bFixed);
/// `GenerateKerning` for the current font.
void RebuildFontKerning();

/// Drops what every font has queued.
void ResetTextQueues();
/// After a frame's last text. Each print is drawn at once, so nothing is left to do.
void EndTextFrame();

/// Makes a font current, at a scale and perhaps with other flags, until the scope is left. Null means the first font.
class [[nodiscard]] CFontScope : CPinned
{
public:
    explicit CFontScope(tagFONTINFO* pChosen, float fScale = 1, std::optional<uint32_t> flags = std::nullopt);
    ~CFontScope();

private:
    tagFONTINFO* pSavedFont = pCurFont;
    tagFONTINFO* pFont;
    float fSavedScale = 1;
    uint32_t dwSavedFlags = 0;
};
