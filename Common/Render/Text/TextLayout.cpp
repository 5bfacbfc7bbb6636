/*
 * Walks UTF-16 text token by token, moves a pen along the baseline and writes the quads of visible
 * glyphs into the current font's vertex buffer. The two layout functions run a typesetter, which
 * hands its glyphs to EmitGlyphQuad; the quads then wait until FlushFontQueue draws them and
 * empties the queue. The pen's y grows downward while the quads' y grows upward, and EmitGlyphQuad
 * does the flip before it applies any rotation. Rotation, pixel snap and outline colour are
 * globals read during layout, so they must be set before the text is laid out, not before the
 * flush.
 */
#include "Common/Render/Text/TextLayout.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Color.h"
#include "Common/Render/Device/Fog.h"
#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Draw/QuadFill.h"
#include "Common/Render/Lighting/Lights.h"
#include "Common/Render/Shaders/Program.h"

#include <algorithm>

bool bTextPixelSnap = true;
uint32_t dwTextShadowColor = 0xff101010;
uint32_t dwTextOutlineColor = COLOR_BLACK;
std::optional<tagTEXTROTATION> TextRotation;

namespace
{
constexpr size_t COLOR_UNITS = 3;
constexpr float SPACES_PER_TAB = 2;
// Added to the font's scale, not multiplied with it: at a scale of 0.5 one step up draws at 0.6.
constexpr float SIZE_STEP = 0.1f;
constexpr char16_t FIRST_GLYPH_UNIT = u' ';
/// Below the space, these are glyphs all the same.
constexpr char16_t DRAWN_CONTROLS[] = {u'\b', u'\v', u'\f'};

/// Those without a meaning here neither draw nor move the pen, but part a kerning pair in the layout as the others do.
bool IsControlUnit(char16_t unit)
{
    return unit < FIRST_GLYPH_UNIT && std::ranges::find(DRAWN_CONTROLS, unit) == std::end(DRAWN_CONTROLS);
}

/// Twice a second, on for as long as off.
bool IsBlinkLit()
{
    // Half a second in ticks. At 1000 ticks per second the period is 500, and text is lit during
    // the first 250 of them. A period of 0 counts as lit, which also keeps the modulo from
    // dividing by zero.
    const uint32_t dwPeriod = pTimer ? pTimer->dwTicksPerSecond / 2 : 0;
    return dwPeriod == 0 || pTimer->dwTicks % dwPeriod < dwPeriod / 2;
}

/// The pen on its way through one text.
class CTypesetter
{
public:
    // The start is the top left corner of the text, and the pen goes one scaled ascender below it:
    // y 100, scale 0.5 and ascender 20 give a baseline at 110. The font member must stay declared
    // before the pen, whose initialiser reads it.
    CTypesetter(tagFONTINFO& textFont, tagGLYPHFONT* pOutlineFont, tagVEC2 vStart, uint32_t dwTextColor)
        : font(textFont), pOutline(pOutlineFont), fStartX(vStart.x), dwStartColor(dwTextColor),
          dwColor(dwTextColor), vPen{vStart.x, vStart.y + font.fScale * font.pGlyphFont->fAscender, 0}
    {
    }

    void Set(std::u16string_view text)
    {
        const uint32_t dwQuadsPerGlyph = pOutline ? 2 : 1;
        while (const std::optional<tagTEXTTOKEN> token = TakeTextToken(text))
        {
            // Room is checked for both quads at once, so the last glyph that fits is not parted
            // from its outline.
            if (font.dwQueued + dwQuadsPerGlyph > MAX_TEXT_QUADS)
                return;
            if (token->bControl)
                Obey(*token);
            else
                SetGlyph(token->unit);
        }
    }

private:
    void Obey(const tagTEXTTOKEN& token)
    {
        // After a step down in size the previous glyph still kerns with the next one. Every other
        // control, the ignored ones included, ends the pair.
        if (token.unit != TEXTCODE_SIZE_DOWN)
            preceding = 0;
        switch (token.unit)
        {
        case TEXTCODE_BLINK_ON:
        case TEXTCODE_BLINK_OFF:
            // The clock is read once, when the code is met, so the whole stretch up to the next
            // blink code is shown or hidden together.
            bHidden = token.unit == TEXTCODE_BLINK_ON && !IsBlinkLit();
            break;
        case TEXTCODE_SIZE_UP:
            fExtraScale += SIZE_STEP;
            break;
        case TEXTCODE_SIZE_DOWN:
            fExtraScale -= SIZE_STEP;
            break;
        case TEXTCODE_COLOR:
            // Only red, green and blue change; the alpha stays, so that text faded by its caller
            // stays faded across colour codes.
            dwColor = WithAlpha(token.dwRGB, AlphaOf(dwColor));
            break;
        case TEXTCODE_COLOR_RESET:
            dwColor = dwStartColor;
            break;
        case u'\t':
            vPen.x += GetTabWidth(font);
            break;
        case u'\n':
            vPen = {fStartX, vPen.y + GetFontLineHeight(&font), 0};
            break;
        default:
            break;
        }
    }

    void SetGlyph(char16_t code)
    {
        const tagGLYPH& glyph = GetGlyph(*font.pGlyphFont, code);
        // Kerning, like tabs and line height, uses the font's own scale and ignores the size
        // codes.
        vPen.x += GetGlyphKerning(glyph, std::exchange(preceding, code)) * font.fScale;
        // The pen itself is rounded, not a copy, so the rounding carries over. From 10.4 with an
        // advance of 7.3, the glyphs start at 10 and then at 17, from 17.3, not at 18.
        if (bTextPixelSnap)
            vPen = {RoundFloat(vPen.x), RoundFloat(vPen.y), 0};
        if (bHidden)
            return;

        const float fScale = font.fScale + fExtraScale;
        // Quads are drawn in the order of the queue with the depth test off, so the outside
        // outline goes in before the glyph, to lie under it, and the line outline after, to lie on
        // top. Only the glyph's own advance moves the pen.
        const auto outlineIf = [&](int32_t iType) {
            if (pOutline && font.iOutlineType == iType)
                EmitGlyphQuad(GetGlyph(*pOutline, code), vPen, dwTextOutlineColor, fScale);
        };
        outlineIf(OUTLINE_OUTSIDE);
        const float fAdvance = EmitGlyphQuad(glyph, vPen, dwColor, fScale);
        outlineIf(OUTLINE_LINE);
        vPen.x += fAdvance;
    }

    tagFONTINFO& font;
    tagGLYPHFONT* pOutline;
    float fStartX;
    uint32_t dwStartColor;
    uint32_t dwColor;
    tagVEC3 vPen;
    float fExtraScale = 0;
    bool bHidden = false;
    char16_t preceding = 0; ///< 0 where no kerning applies.
};

void Rotate(CQuad quad, const tagTEXTROTATION& rotation)
{
    for (tagQUADVERTEX& vertex : quad)
    {
        vertex.vPosition -= rotation.vPivot;
        TransformNormal(vertex.vPosition, rotation.mtxRotation);
        vertex.vPosition += rotation.vPivot;
    }
}

tagRENDERSTATE GetTextState()
{
    tagRENDERSTATE state = GetRenderState();
    state.dwBlend = BLEND_ALPHA;
    state.bDepthTest = false;
    state.bTexture = true;
    // Makes BindTexture bind even what its cache already lists, and keeps the compressed-only
    // switch from showing the atlas as the red texture.
    state.bRebind = true;
    state.bAlphaKill = false;
    return state;
}

/// An RGB atlas has no alpha: it holds the coverage of each third of a pixel.
tagVEC4 GetCoverageShares(const tagGLYPHATLAS& atlas)
{
    constexpr float THIRD = 1.0f / 3;
    return atlas.dwDepth == ATLAS_DEPTH_RGB ? tagVEC4{THIRD, THIRD, THIRD, 0} : tagVEC4{0, 0, 0, 1};
}

/// With the sprite program current.
void DrawQueue(tagFONTINFO& font)
{
    if (font.dwFlags & FONTF_WORLD)
        UploadMatrices();
    else
        SetPixelProjection(-1, 1);
    const CLightingScope unlit(false);
    const CNoFogScope noFog;
    if (font.pAtlas && font.dwQueued > font.dwFlushed)
    {
        SetUniformVec4v(prgSprite.vFeatures, GetCoverageShares(*font.pAtlas));
        BindTexture(0, font.pAtlas->pTexture.get());
        DrawQuadBuffer(*font.pVB, font.dwFlushed, font.dwQueued - font.dwFlushed);
    }
    // This also happens without an atlas, in which case the waiting quads are dropped.
    font.dwQueued = font.dwFlushed = 0;
}
} // namespace

std::optional<tagTEXTTOKEN> TakeTextToken(std::u16string_view& text)
{
    const char16_t unit = text.empty() ? 0 : text.front();
    const size_t length = unit == TEXTCODE_COLOR ? 1 + COLOR_UNITS : 1;
    // A zero unit ends the text even when more units follow it.
    if (unit == 0 || text.size() < length)
        return std::nullopt;

    tagTEXTTOKEN token = {.unit = unit};
    token.bControl = IsControlUnit(unit);
    // The units 0xff, 0x80 and 0 give 0x000080ff, with red in the lowest byte. The top byte stays
    // 0, so the caller must supply the alpha.
    for (size_t i = 1; i < length; ++i)
        token.dwRGB |= (text[i] & 0xffu) << 8 * (i - 1);
    text.remove_prefix(length);
    return token;
}

float GetTabWidth(tagFONTINFO& font)
{
    return SPACES_PER_TAB * GetGlyph(*font.pGlyphFont, u' ').fAdvanceX * font.fScale;
}

void SetTextPixelSnap(bool bOn)
{
    bTextPixelSnap = bOn;
}

void SetTextShadowColor(uint32_t dwColor)
{
    dwTextShadowColor = dwColor;
}

void SetTextOutlineColor(uint32_t dwColor)
{
    dwTextOutlineColor = dwColor;
}

float EmitGlyphQuad(const tagGLYPH& glyph, const tagVEC3& vPen, uint32_t dwColor, float fScale)
{
    if (pCurFont && pCurFont->dwQueued < MAX_TEXT_QUADS)
    {
        const float fLeft = vPen.x + static_cast<float>(glyph.iOffsetX) * fScale;
        // Flips y and goes up from the baseline to the glyph's top. With a screen height of 1080,
        // a pen at 110, an offset of 18 and scale 1 the top is at 988; a glyph 20 high ends at
        // 968.
        const float fTop = static_cast<float>(OSEnv.dwHeight) - vPen.y + static_cast<float>(glyph.iOffsetY) * fScale;
        const float fRight = fLeft + static_cast<float>(glyph.dwWidth) * fScale;
        const float fBottom = fTop - static_cast<float>(glyph.dwHeight) * fScale;

        const CQuad quad = GetQuad(*pCurFont->pVB, pCurFont->dwQueued++);
        FillQuadRect(quad, {fLeft, fTop, fRight, fBottom}, vPen.z, dwColor, {glyph.s0, glyph.t0, glyph.s1, glyph.t1});
        if (TextRotation)
            Rotate(quad, *TextRotation);
    }
    // The advance is returned even when no quad was queued.
    return glyph.fAdvanceX * fScale;
}

void LayoutTextPlain(float x, float y, uint32_t dwColor, std::u16string_view text)
{
    if (HasUsableFont())
        CTypesetter(*pCurFont, nullptr, {x, y}, dwColor).Set(text);
}

void LayoutText(float x, float y, uint32_t dwColor, std::u16string_view text)
{
    if (!HasUsableFont())
        return;
    // Overwrites the alpha in the global itself, so the outline fades with its text and only the
    // colour given to SetTextOutlineColor lasts.
    dwTextOutlineColor = WithAlpha(dwTextOutlineColor, AlphaOf(dwColor));
    tagGLYPHFONT* pOutline = pCurFont->dwFlags & FONTF_OUTLINE ? pCurFont->pOutlineFont.get() : nullptr;
    CTypesetter(*pCurFont, pOutline, {x, y}, dwColor).Set(text);
}

void FlushFontQueue(tagFONTINFO& font)
{
    const CRenderStateScope state(GetTextState());
    UseProgram(prgSprite);
    DrawQueue(font);
    // GL keeps uniform values per program, so the matrices are uploaded again after the switch.
    UseProgram(prgBasic);
    UploadMatrices();
}
