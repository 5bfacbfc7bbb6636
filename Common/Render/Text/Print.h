/// Printing, measuring and wrapping UTF-8 text with the current font. Positions are screen pixels with y downward, and
/// a text's y is the top of its first line. Without a font nothing is drawn and everything measures 0.
#pragma once

#include "Common/Core/Maths/Color.h"
#include "Common/Core/Maths/Rect.h"
#include "Common/Render/Text/Fonts.h"
#include "Common/Render/Text/TextLayout.h"

/// The UTF-16 units of a text that count; the rest is cut.
constexpr size_t MAX_TEXT_UNITS = 2047;

/// One draw call. Unless the font has `FONTF_WORLD` it leaves the pixel projection behind.
void PrintText(float x, float y, uint32_t dwColor, std::string_view text);
PRINTF_FORMAT(4, 5) void PrintTextF(float x, float y, uint32_t dwColor, const char* szFormat, ...);
/// At fractions of the screen.
PRINTF_FORMAT(4, 5) void PrintTextAtF(float x, float y, uint32_t dwColor, const char* szFormat, ...);
/// In white, at a projected point, whose y grows upward.
PRINTF_FORMAT(2, 3) void PrintTextAt3DF(const tagVEC3& vPoint, const char* szFormat, ...);
/// Turned clockwise about a point of the screen.
void PrintTextRotated(float x, float y, const tagVEC3& vPivot, float fAngle, uint32_t dwColor, std::string_view text);
PRINTF_FORMAT(6, 7)
void PrintTextRotatedF(float x, float y, const tagVEC3& vPivot, float fAngle, uint32_t dwColor, const char* szFormat,
                       ...);

struct tagTEXTSIZE
{
    float fWidth = 0;
    float fHeight = 0;
    float fCenterOffset = 0; ///< Half the gap above the tallest glyph, unscaled: move up by it to centre a line.
};

/// `bTight` ends the last line with its lowest glyph.
tagTEXTSIZE MeasureText(std::string_view text, bool bTight = false);
/// Truncated.
POINT MeasureTextSize(std::string_view text);
/// The part of the current font's scale at which the text is no wider than this: 1 where it fits already.
float FitToWidth(std::string_view text, float fWidth);
/// The box in which `PrintTextCentered` puts the text.
tagFRECT MeasureTextCentered(tagVEC2 vCenter, std::string_view text, bool bTight = false);

/// With the middle of its first line's top edge at the point.
void PrintTextCenteredX(float x, float y, uint32_t dwColor, std::string_view text);
/// A label: its measured box, moved up by the centring offset, lies around the point.
void PrintTextCentered(tagVEC2 vCenter, uint32_t dwColor, std::string_view text, bool bTight = false);

/// Breaks the terminated text in the buffer into lines, at spaces, tabs and ideographic full stops, and always at '|'.
/// A word that is wider than a line stays whole. Returns the new length, which is never greater than the old.
size_t WrapText(std::span<char> buffer, float fWidth);

float GetCharKerning(char16_t character, char16_t preceding);
