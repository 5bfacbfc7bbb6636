#include "Common/Core/Maths/Color.h"

#include "Common/Core/Maths/Scalar.h"

uint8_t FloatToByte(float x)
{
    // From 2^31 on every float is a multiple of 256, so 0 is where the wrap-around lands as well.
    const float fScaled = x * 255.0f;
    return std::abs(fScaled) < 0x1p31f ? static_cast<uint8_t>(static_cast<int32_t>(fScaled)) : 0;
}

uint32_t PackColor(const tagVEC4& color)
{
    return WithAlpha(FloatToByte(color.x) | FloatToByte(color.y) << 8 | FloatToByte(color.z) << 16,
                     FloatToByte(color.w));
}

tagVEC4 UnpackColor(uint32_t dwColor)
{
    const auto channel = [&](int iShift) { return static_cast<float>(dwColor >> iShift & 0xff) / 255.0f; };
    return {channel(0), channel(8), channel(16), channel(24)};
}

uint32_t FadedColor(uint32_t dwColor, float fFactor)
{
    return WithAlpha(dwColor, static_cast<uint8_t>(RoundFloat(AlphaOf(dwColor) * fFactor)));
}
