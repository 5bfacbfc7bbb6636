/// Easing and response curves.
#pragma once

#include "Common/Core/Maths/Vector.h"

#include <cstdint>

/// An easing kind is one shape and one direction.
constexpr uint32_t EASE_LINEAR = 0;
constexpr uint32_t EASE_QUAD = 1;
constexpr uint32_t EASE_CUBIC = 2;
constexpr uint32_t EASE_SINE = 4;
constexpr uint32_t EASE_EXPO = 8;
constexpr uint32_t EASE_IN = 0x10000;
constexpr uint32_t EASE_OUT = 0x20000;
constexpr uint32_t EASE_INOUT = 0x40000;

/// The curve is from, to, time and duration. It runs on past its duration. An unknown kind gives to minus from.
float EaseValue(const tagVEC4& curve, uint32_t dwKind);

/// A soft dead zone: flat at `fStart`, and x itself from `fRange` on.
float CubicRamp(float x, float fRange, float fStart);

/// Rises from 0 to 1 where the product of the two is 1, then falls back toward 0.
float PopInCurve(float a, float b);

/// 1 where the two are equal, falling smoothly to 0 at the radius.
float SmoothFalloff(float a, float b, float fRadius);

/// exp(-b·a^c).
float ExpFalloff(float a, float b, float c);

struct tagSPRING
{
    float fStiffness = 0;
    float fRestLength = 0;
    float fDamping = 0;
};

/// Moves a point along the spring that ties it to the anchor, by a time of at most 1, and returns it.
tagVEC4 SpringStep(tagVEC4& vPoint, const tagVEC3& vAnchor, const tagVEC3& vTarget, float fTime,
                   const tagSPRING& spring);
