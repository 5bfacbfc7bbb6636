/// Rectangles. The right and bottom edges lie outside in every test.
#pragma once

#include "Common/Core/Maths/Vector.h"
#include "Platform/System/Geometry.h"

#include <algorithm>

// Kept as edges, not as a size. Nothing orders them, so a right below left gives a negative width.
struct tagFRECT
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    constexpr float Width() const { return right - left; }
    constexpr float Height() const { return bottom - top; }
    constexpr tagVEC2 Center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    bool operator==(const tagFRECT&) const = default;
};

constexpr tagVEC2 ToVec2(POINT pt)
{
    return {static_cast<float>(pt.x), static_cast<float>(pt.y)};
}

// x and y are the top left corner: 10, 20, 30, 40 gives right 40 and bottom 60.
constexpr tagFRECT BoxToRect(float x, float y, float fWidth, float fHeight)
{
    return {x, y, x + fWidth, y + fHeight};
}

constexpr tagFRECT RectAround(tagVEC2 vCenter, tagVEC2 vSize)
{
    // A centre of 50, 50 and a size of 20, 10 gives 40, 45, 60, 55.
    return {vCenter.x - vSize.x / 2, vCenter.y - vSize.y / 2, vCenter.x + vSize.x / 2, vCenter.y + vSize.y / 2};
}

/// About its centre.
constexpr tagFRECT Scaled(const tagFRECT& rc, float fScale)
{
    return RectAround(rc.Center(), {rc.Width() * fScale, rc.Height() * fScale});
}

/// About the origin, as from fractions of a size to its units.
constexpr tagFRECT Stretched(const tagFRECT& rc, tagVEC2 vFactor)
{
    // 0.25, 0, 0.75, 1 times 800, 600 gives 200, 0, 600, 600.
    return {rc.left * vFactor.x, rc.top * vFactor.y, rc.right * vFactor.x, rc.bottom * vFactor.y};
}

constexpr tagFRECT ToRectF(const RECT& rc)
{
    return {static_cast<float>(rc.left), static_cast<float>(rc.top), static_cast<float>(rc.right),
            static_cast<float>(rc.bottom)};
}

constexpr void SetRectF(tagFRECT& rc, float fLeft, float fTop, float fRight, float fBottom)
{
    rc = {fLeft, fTop, fRight, fBottom};
}

constexpr void OffsetRect(RECT& rc, int32_t dx, int32_t dy)
{
    rc = {rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy};
}

constexpr void OffsetRectF(tagFRECT& rc, float dx, float dy)
{
    rc = {rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy};
}

// Each side moves, so the width grows by 2 · dx. Negative values shrink it, and past half the size
// the edges cross.
constexpr void InflateRectF(tagFRECT& rc, float dx, float dy)
{
    rc = {rc.left - dx, rc.top - dy, rc.right + dx, rc.bottom + dy};
}

/// An empty rectangle counts like any other.
constexpr RECT UnionRectInt(const RECT& a, const RECT& b)
{
    // So an all-zero rectangle pulls the union with 10, 10, 20, 20 out to 0, 0, 20, 20.
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Two rectangles side by side never both hold a point: x = 10 lies in 10 to 20, not in 0 to 10.
// Empty ones hold none.
constexpr bool PointInRect(POINT pt, const RECT& rc)
{
    return rc.left <= pt.x && pt.x < rc.right && rc.top <= pt.y && pt.y < rc.bottom;
}

constexpr bool PointInBox(POINT pt, int32_t x, int32_t y, int32_t iWidth, int32_t iHeight)
{
    return PointInRect(pt, {x, y, x + iWidth, y + iHeight});
}

// A NaN coordinate fails its comparisons, so it lies outside.
constexpr bool PointInRectF(tagVEC2 v, const tagFRECT& rc)
{
    return rc.left <= v.x && v.x < rc.right && rc.top <= v.y && v.y < rc.bottom;
}

constexpr bool PointInBoxF(tagVEC2 v, float x, float y, float fWidth, float fHeight)
{
    return PointInRectF(v, BoxToRect(x, y, fWidth, fHeight));
}
