/*
 * Evaluates response curves as plain functions, and moves a point by one spring step. `EaseValue`
 * splits a kind into its low 16 bits, which pick a row of the shape table, and its high bits,
 * which pick how that row's ease-in is mirrored. Nothing is kept between calls; `SpringStep`
 * changes the point its caller passes.
 */
#include "Common/Core/Maths/Curves.h"

#include "Common/Core/Maths/Scalar.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr uint32_t EASE_SHAPE_MASK = 0xffff;

/// A shape is its ease-in from 0 to 1; the other directions mirror it.
struct tagEASESHAPE
{
    uint32_t dwShape;
    float (*pfnIn)(float t);
};

constexpr tagEASESHAPE EASE_SHAPES[] = {
    {EASE_QUAD, [](float t) { return t * t; }},
    {EASE_CUBIC, [](float t) { return t * t * t; }},
    {EASE_SINE, [](float t) { return 1 - std::cos(t * PI / 2); }},
    {EASE_EXPO, [](float t) { return std::exp2(10 * (t - 1)); }},
};
} // namespace

float EaseValue(const tagVEC4& curve, uint32_t dwKind)
{
    const auto [fFrom, fTo, fTime, fDuration] = curve;
    const float t = fTime / fDuration;
    const uint32_t dwShape = dwKind & EASE_SHAPE_MASK;
    // Linear is settled before the direction is looked at, so direction bits have no effect on it.
    if (dwShape == EASE_LINEAR)
        return LerpF(fFrom, fTo, t);

    const tagEASESHAPE* pShape = std::ranges::find(EASE_SHAPES, dwShape, &tagEASESHAPE::dwShape);
    if (pShape == std::end(EASE_SHAPES))
        return fTo - fFrom;
    switch (dwKind & ~EASE_SHAPE_MASK)
    {
    case EASE_IN:
        return LerpF(fFrom, fTo, pShape->pfnIn(t));
    case EASE_OUT:
        // With `EASE_QUAD` at t = 0.5 the ease-in gives 0.25, so this goes 0.75 of the way.
        return LerpF(fFrom, fTo, 1 - pShape->pfnIn(1 - t));
    case EASE_INOUT:
        // A sine's two halves are one half wave, not two mirrored quarters of the ease-in.
        if (dwShape == EASE_SINE)
            return LerpF(fFrom, fTo, pShape->pfnIn(2 * t) / 2);
        return LerpF(fFrom, fTo, t < 0.5f ? pShape->pfnIn(2 * t) / 2 : 1 - pShape->pfnIn(2 - 2 * t) / 2);
    default:
        return fTo - fFrom;
    }
}

float CubicRamp(float x, float fRange, float fStart)
{
    if (fRange <= x)
        return x;
    const float t = x / fRange;
    // At t = 1 this is `fRange` with a slope of 1, so it meets y = x without a kink.
    return fStart + t * t * ((2 * fRange - 3 * fStart) + (2 * fStart - fRange) * t);
}

float PopInCurve(float a, float b)
{
    return a * b * std::exp(1 - a * b);
}

float SmoothFalloff(float a, float b, float fRadius)
{
    const float fDistance = AbsF(a - b);
    if (fDistance > fRadius)
        return 0;
    // Equal inputs skip the division, which would be 0 / 0 for a radius of 0.
    const float t = fDistance == 0 ? 0 : fDistance / fRadius;
    return 1 - (3 - 2 * t) * t * t;
}

float ExpFalloff(float a, float b, float c)
{
    return std::exp(-b * std::pow(a, c));
}

tagVEC4 SpringStep(tagVEC4& vPoint, const tagVEC3& vAnchor, const tagVEC3& vTarget, float fTime,
                   const tagSPRING& spring)
{
    const tagVEC3 vOffset = vPoint.XYZ() - vAnchor;
    const tagVEC3 vDirection = Vec3Normalized(vOffset);
    const float h = std::min(fTime, 1.0f);
    // h enters here and again in the step below, so the damping part grows with its square.
    const float fDrag = spring.fDamping * h * Vec3Dot(vDirection, vTarget - vAnchor);
    const float fPull = spring.fStiffness * (spring.fRestLength - Vec3Length(vOffset));
    return vPoint += vDirection * (h * (fDrag + fPull));
}
