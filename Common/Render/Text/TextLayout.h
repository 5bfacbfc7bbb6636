/// Turns UTF-16 text into glyph quads in the current font's queue, and draws that queue.
#pragma once

#include "Common/Core/Maths/Matrix.h"
#include "Common/Render/Text/Fonts.h"

/// Control characters inside a text. A tab is two spaces wide, and a carriage return is ignored, as is every other
/// unit below the space but 8, 11 and 12, which are glyphs.
constexpr char16_t TEXTCODE_BLINK_ON = 2;
constexpr char16_t TEXTCODE_BLINK_OFF = 3;
constexpr char16_t TEXTCODE_SIZE_UP = 4; ///< Measuring and wrapping take no notice of these two.
constexpr char16_t TEXTCODE_SIZE_DOWN = 5;
constexpr char16_t TEXTCODE_COLOR = 6; ///< The low bytes of the next three units are red, green and blue.
constexpr char16_t TEXTCODE_COLOR_RESET = 7;

/// One step through a text: a glyph's unit, or a control character.
struct tagTEXTTOKEN
{
    char16_t unit = 0;
    bool bControl = false;
    uint32_t dwRGB = 0; ///< Of a `TEXTCODE_COLOR`.
};

/// Takes the next step off the text. Nothing at its end, which a colour code without its three units is too.
std::optional<tagTEXTTOKEN> TakeTextToken(std::u16string_view& text);

/// At the font's scale.
float GetTabWidth(tagFONTINFO& font);

/// Glyphs start on whole pixels: sharper, but text that moves or grows jitters.
extern bool bTextPixelSnap;
/// Each print gives these two its own alpha.
extern uint32_t dwTextShadowColor;
extern uint32_t dwTextOutlineColor;

void SetTextPixelSnap(bool bOn);
void SetTextShadowColor(uint32_t dwColor);
void SetTextOutlineColor(uint32_t dwColor);

/// A turn of the quads about a point whose y grows upward.
struct tagTEXTROTATION
{
    tagVEC3 vPivot;
    tagMATRIX mtxRotation;
};

extern std::optional<tagTEXTROTATION> TextRotation;

/// Queues a glyph with the pen on its baseline, if there is room, and returns its scaled advance.
float EmitGlyphQuad(const tagGLYPH& glyph, const tagVEC3& vPen, uint32_t dwColor, float fScale);
/// These stop where the queue is full. The second adds the outline.
void LayoutTextPlain(float x, float y, uint32_t dwColor, std::u16string_view text);
void LayoutText(float x, float y, uint32_t dwColor, std::u16string_view text);

void FlushFontQueue(tagFONTINFO& font);
