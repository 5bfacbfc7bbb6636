#include "Common/Render/Text/Print.h"

#include "Common/Core/Files/IniFile.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Core/Strings/Encoding.h"
#include "Common/Render/Device/Viewport.h"

namespace
{
constexpr float MIN_SHADOW_OFFSET = 2;
constexpr char16_t FORCED_BREAK = u'|';
constexpr char16_t IDEOGRAPHIC_FULL_STOP = 0x3002;

using CFormattedText = CText<2048>;

/// A text as the UTF-16 units that count. Half a UTF-8 sequence at its end is dropped.
struct tagWIDETEXT
{
    explicit tagWIDETEXT(std::string_view text) { Utf8ToUtf16(text, units); }
    std::u16string_view View() const { return units.data(); }

    std::array<char16_t, MAX_TEXT_UNITS + 1> units;
};

PRINTF_FORMAT(1, 0) CFormattedText Formatted(const char* szFormat, va_list args)
{
    CFormattedText szText;
    FormatTextV(szText.Buffer(), szFormat, args);
    return szText;
}

/// The width of a line as it grows, for measuring and wrapping.
struct tagLINERULER
{
    void AddControl(char16_t unit)
    {
        if (unit == u'\t')
            fWidth += GetTabWidth(*pCurFont);
        if (unit == u'\n' || unit == u'\r')
            preceding = 0;
        if (unit == u'\n')
            fWidth = 0;
    }

    const tagGLYPH& AddGlyph(char16_t code, bool bSnap)
    {
        const tagGLYPH& glyph = GetGlyph(*pCurFont->pGlyphFont, code);
        fWidth += GetGlyphKerning(glyph, std::exchange(preceding, code)) * pCurFont->fScale;
        fWidth = (bSnap ? RoundFloat(fWidth) : fWidth) + glyph.fAdvanceX * pCurFont->fScale;
        return glyph;
    }

    float fWidth = 0;
    char16_t preceding = 0;
};

/// From the top of the line to the bottom of the glyph.
float GetGlyphReach(const tagGLYPH& glyph)
{
    const float fBelowBaseline = static_cast<float>(glyph.dwHeight) - static_cast<float>(glyph.iOffsetY);
    return (fBelowBaseline + pCurFont->pGlyphFont->fAscender) * pCurFont->fScale;
}

bool MayBreakAt(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == IDEOGRAPHIC_FULL_STOP;
}

void BreakLines(tagWIDETEXT& wide, float fWidth)
{
    const std::u16string_view whole = wide.View();
    std::u16string_view rest = whole;
    size_t candidate = std::u16string_view::npos;
    tagLINERULER line;
    while (const std::optional<tagTEXTTOKEN> token = TakeTextToken(rest))
    {
        if (token->bControl)
            line.AddControl(token->unit);
        else if (token->unit != FORCED_BREAK)
            line.AddGlyph(token->unit, false);

        const bool bForced = token->unit == u'\n' || token->unit == FORCED_BREAK;
        if (bForced || MayBreakAt(token->unit))
            candidate = whole.size() - rest.size() - 1;
        if (candidate != std::u16string_view::npos && (bForced || line.fWidth >= fWidth))
        {
            wide.units[candidate] = u'\n';
            rest = whole.substr(candidate + 1);
            candidate = std::u16string_view::npos;
            line = {};
        }
    }
}
} // namespace

void PrintText(float x, float y, uint32_t dwColor, std::string_view text)
{
    if (!HasUsableFont())
        return;
    const tagWIDETEXT wide(text);
    if (pCurFont->dwFlags & FONTF_SHADOW)
    {
        const float fOffset = std::max(MIN_SHADOW_OFFSET, pCurFont->fSize / FontDefaults.fSize * pCurFont->fScale);
        dwTextShadowColor = WithAlpha(dwTextShadowColor, AlphaOf(dwColor));
        LayoutTextPlain(x + fOffset, y + fOffset, dwTextShadowColor, wide.View());
    }
    LayoutText(x, y, dwColor, wide.View());
    FlushFontQueue(*pCurFont);
}

void PrintTextF(float x, float y, uint32_t dwColor, const char* szFormat, ...)
{
    va_list args;
    va_start(args, szFormat);
    PrintText(x, y, dwColor, Formatted(szFormat, args));
    va_end(args);
}

void PrintTextAtF(float x, float y, uint32_t dwColor, const char* szFormat, ...)
{
    va_list args;
    va_start(args, szFormat);
    PrintText(x * GetScreenSize().x, y * GetScreenSize().y, dwColor, Formatted(szFormat, args));
    va_end(args);
}

void PrintTextAt3DF(const tagVEC3& vPoint, const char* szFormat, ...)
{
    va_list args;
    va_start(args, szFormat);
    PrintText(vPoint.x, GetScreenSize().y - vPoint.y, COLOR_WHITE, Formatted(szFormat, args));
    va_end(args);
}

void PrintTextRotated(float x, float y, const tagVEC3& vPivot, float fAngle, uint32_t dwColor, std::string_view text)
{
    const tagVEC3 vPivotUp = {vPivot.x, GetScreenSize().y - vPivot.y, vPivot.z};
    const CScopedValue rotation(TextRotation, tagTEXTROTATION{vPivotUp, MatrixRotationZ(fAngle)});
    PrintText(x, y, dwColor, text);
}

void PrintTextRotatedF(float x, float y, const tagVEC3& vPivot, float fAngle, uint32_t dwColor, const char* szFormat,
                       ...)
{
    va_list args;
    va_start(args, szFormat);
    PrintTextRotated(x, y, vPivot, fAngle, dwColor, Formatted(szFormat, args));
    va_end(args);
}

tagTEXTSIZE MeasureText(std::string_view text, bool bTight)
{
    if (!HasUsableFont())
        return {};
    const tagWIDETEXT wide(text);
    std::u16string_view rest = wide.View();
    tagTEXTSIZE size;
    tagLINERULER line;
    float fLastLineHeight = 0;
    int32_t iTallest = 0;
    while (const std::optional<tagTEXTTOKEN> token = TakeTextToken(rest))
    {
        if (token->unit == u'\n')
        {
            size.fWidth = std::max(size.fWidth, line.fWidth);
            size.fHeight += GetFontLineHeight();
            fLastLineHeight = 0;
        }
        if (token->bControl)
        {
            line.AddControl(token->unit);
            continue;
        }
        const tagGLYPH& glyph = line.AddGlyph(token->unit, bTextPixelSnap);
        fLastLineHeight = std::max(bTextPixelSnap ? RoundFloat(fLastLineHeight) : fLastLineHeight,
                                   bTight ? GetGlyphReach(glyph) : GetFontLineHeight());
        iTallest = std::max(iTallest, glyph.iOffsetY);
    }
    return {std::max(size.fWidth, line.fWidth), size.fHeight + fLastLineHeight,
            (pCurFont->pGlyphFont->fAscender - static_cast<float>(iTallest)) / 2};
}

POINT MeasureTextSize(std::string_view text)
{
    const tagTEXTSIZE size = MeasureText(text);
    return {TruncToInt(size.fWidth), TruncToInt(size.fHeight)};
}

float FitToWidth(std::string_view text, float fWidth)
{
    const float fTextWidth = MeasureText(text).fWidth;
    return fTextWidth > fWidth ? std::max(fWidth, 0.0f) / fTextWidth : 1;
}

void PrintTextCenteredX(float x, float y, uint32_t dwColor, std::string_view text)
{
    PrintText(x - MeasureText(text).fWidth / 2, y, dwColor, text);
}

tagFRECT MeasureTextCentered(tagVEC2 vCenter, std::string_view text, bool bTight)
{
    const tagTEXTSIZE size = MeasureText(text, bTight);
    return RectAround({vCenter.x, vCenter.y - size.fCenterOffset}, {size.fWidth, size.fHeight});
}

void PrintTextCentered(tagVEC2 vCenter, uint32_t dwColor, std::string_view text, bool bTight)
{
    const tagFRECT rc = MeasureTextCentered(vCenter, text, bTight);
    PrintText(rc.left, rc.top, dwColor, text);
}

size_t WrapText(std::span<char> buffer, float fWidth)
{
    if (buffer.empty())
        return 0;
    const std::string_view text(buffer.data(), std::ranges::find(buffer, '\0') - buffer.begin());
    tagWIDETEXT wide(text);
    if (HasUsableFont())
        BreakLines(wide, fWidth);
    return Utf16ToUtf8(wide.View(), buffer.first(std::min(text.size() + 1, buffer.size())));
}

float GetCharKerning(char16_t character, char16_t preceding)
{
    if (!HasUsableFont())
        return 0;
    // A pair has its kerning once both glyphs are loaded.
    GetGlyph(*pCurFont->pGlyphFont, preceding);
    return GetGlyphKerning(GetGlyph(*pCurFont->pGlyphFont, character), preceding);
}

size_t CIniFile::PreloadSection(std::string_view section, tagFONTINFO& font) const
{
    const CFontScope scope(&font, font.fScale, font.fOutlineThickness != 0 ? FONTF_OUTLINE : font.dwFlags);
    CText<256> szKey;
    CText<1024> szValue;
    return ForEachEntry(section, szKey.Buffer(), szValue.Buffer(), [](std::string_view, std::string_view value) {
        ResetTextQueues();
        PrintText(0, 0, COLOR_WHITE, value);
        EndTextFrame();
    });
}
