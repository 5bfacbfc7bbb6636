/*
 * Transforms points by a matrix to viewport pixels, or sorts them into clip codes by the sides
 * they lie beyond. The two clip tests share one gathering loop and one pair of globals, so each
 * pass replaces the results of the one before. The viewport values must be set before projecting
 * or testing against the screen.
 */
#include "Common/Core/Maths/Projection.h"

uint32_t dwClipOr = 0;
uint32_t dwClipAnd = 0;

float fVpX = 0;
float fVpY = 0;
float fVpHalfW = 0;
float fVpHalfH = 0;

namespace
{
constexpr float GUARD_BAND_MIN = -2048;
constexpr float GUARD_BAND_MAX = 2047;

uint32_t ViewClipCode(const tagVEC4& p)
{
    return (p.y < -p.w ? CLIP_BOTTOM : 0) | (p.z < -p.w ? CLIP_NEAR : 0) | (p.x < -p.w ? CLIP_LEFT : 0) |
           (p.x > p.w ? CLIP_RIGHT : 0) | (p.y > p.w ? CLIP_TOP : 0) | (p.z > p.w ? CLIP_FAR : 0);
}

/// Pixels from the viewport's centre, and depth.
tagVEC3 ToViewport(const tagVEC4& p)
{
    // Divides by w, which must not be 0.
    return {p.x / p.w * fVpHalfW, p.y / p.w * fVpHalfH, p.z / p.w};
}

uint32_t ScreenClipCode(const tagVEC4& p)
{
    // `fVpHalfH` is negative, so v.y grows downward and a large one lies past the bottom.
    const tagVEC3 v = ToViewport(p);
    return (v.y > GUARD_BAND_MAX ? CLIP_BOTTOM : 0) | (v.z < 0 ? CLIP_NEAR : 0) |
           (v.x < GUARD_BAND_MIN ? CLIP_LEFT : 0) | (v.x > GUARD_BAND_MAX ? CLIP_RIGHT : 0) |
           (v.y < GUARD_BAND_MIN ? CLIP_TOP : 0) | (v.z > 1 ? CLIP_FAR : 0);
}

void GatherClipCodes(const tagMATRIX& mtx, std::span<const tagVEC4> points, uint32_t (*pfnCode)(const tagVEC4&))
{
    dwClipOr = 0;
    // Codes 0x04 and 0x14 give a union of 0x14 and an intersection of 0x04: both points are off to
    // the left. An empty span leaves every bit of the intersection set.
    dwClipAnd = UINT32_MAX;
    for (const tagVEC4& point : points)
    {
        const uint32_t dwCode = pfnCode(TransformHomogeneous(point, mtx));
        dwClipOr |= dwCode;
        dwClipAnd &= dwCode;
    }
}
} // namespace

void ProjectPoints(const tagMATRIX& mtx, std::span<const tagSOURCEVERTEX> points, std::span<tagSCREENVERTEX> out)
{
    for (size_t i = 0; i < points.size() && i < out.size(); ++i)
    {
        const tagVEC4 p = TransformHomogeneous(points[i].vPosition, mtx);
        out[i].vPosition = ToVec4(ToViewport(p) + tagVEC3{fVpX, fVpY, 0}, p.w);
    }
}

void ComputeClipCodes(const tagMATRIX& mtx, std::span<const tagVEC4> points)
{
    GatherClipCodes(mtx, points, ViewClipCode);
}

void ComputeScreenClipCodes(const tagMATRIX& mtx, std::span<const tagVEC4> points)
{
    GatherClipCodes(mtx, points, ScreenClipCode);
}
