/*
 * Remaps and converts floats, clamping first so that out-of-range input holds at an end.
 */
#include "Common/Core/Maths/Scalar.h"

#include <algorithm>
#include <cmath>

float RemapClamped(float x, float fIn0, float fIn1, float fOut0, float fOut1)
{
    const float fFraction = fIn0 == fIn1 ? 0 : (x - fIn0) / (fIn1 - fIn0);
    return LerpF(fOut0, fOut1, fFraction > 0 ? std::min(fFraction, 1.0f) : 0);
}

int32_t TruncToInt(float x)
{
    // In double, since float cannot hold `INT32_MAX` exactly.
    return std::isnan(x) ? 0 : static_cast<int32_t>(std::clamp<double>(x, INT32_MIN, INT32_MAX));
}
