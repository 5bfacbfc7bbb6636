/// Interpolation, and conversions that are defined for every float.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

constexpr float PI = std::numbers::pi_v<float>;

constexpr float AbsF(float x)
{
    return x < 0 ? -x : x;
}

constexpr float LerpF(float a, float b, float t)
{
    return a + (b - a) * t;
}

/// `s10` is the sample at u = 1, v = 0.
constexpr float BilinearF(float s00, float s10, float s01, float s11, float u, float v)
{
    return (1 - u) * (1 - v) * s00 + u * (1 - v) * s10 + (1 - u) * v * s01 + u * v * s11;
}

/// Maps one range onto another, holding at its ends. An empty input range gives `fOut0`.
float RemapClamped(float x, float fIn0, float fIn1, float fOut0, float fOut1);

/// Truncates toward zero, holds at the ends of the range, and gives 0 for what is not a number.
int32_t TruncToInt(float x);

/// Halves go up.
inline float RoundFloat(float x)
{
    return std::floor(x + 0.5f);
}
