/// Colours: a `tagVEC4` of 0 to 1, or a word with red in its lowest byte and alpha in its highest.
#pragma once

#include "Common/Core/Maths/Vector.h"

#include <cstdint>

constexpr uint32_t COLOR_WHITE = 0xffffffff;
constexpr uint32_t COLOR_BLACK = 0xff000000;

/// Truncates, and wraps around outside 0 to 1.
uint8_t FloatToByte(float x);

constexpr float ByteToFloat(uint8_t value)
{
    return static_cast<float>(value) * (1.0f / 255.0f);
}

uint32_t PackColor(const tagVEC4& color);
tagVEC4 UnpackColor(uint32_t dwColor);

constexpr uint8_t AlphaOf(uint32_t dwColor)
{
    return static_cast<uint8_t>(dwColor >> 24);
}

constexpr uint32_t WithAlpha(uint32_t dwColor, uint8_t alpha)
{
    return (dwColor & 0x00ffffff) | uint32_t{alpha} << 24;
}

/// The alpha times a factor of 0 to 1, rounded.
uint32_t FadedColor(uint32_t dwColor, float fFactor);
