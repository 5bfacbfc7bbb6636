/*
 * Converts rotations between quaternions, matrices, axis with angle and pairs of vectors, and
 * blends two of them. `QuatFromMatrix` picks one of two extractions so that its divisor stays well
 * away from 0, then normalizes away rounding. The conversions expect unit quaternions and matrices
 * without scale.
 */
#include "Common/Core/Maths/Quaternion.h"

#include <algorithm>

namespace
{
/// Closer than this, two rotations are blended along a straight line.
constexpr float SLERP_EPSILON = 1e-6f;

tagQUAT MakeQuat(const tagVEC3& v, float w)
{
    return {v.x, v.y, v.z, w};
}

/// For a turn of about half a circle or more, where w is too small to divide by.
tagQUAT FromLargestDiagonal(const tagMATRIX& mtx)
{
    const auto at = [&](size_t row, size_t column) { return mtx[4 * row + column]; };
    size_t i = at(1, 1) > at(0, 0) ? 1 : 0;
    if (at(2, 2) > at(i, i))
        i = 2;
    const size_t j = (i + 1) % 3;
    const size_t k = (i + 2) % 3;

    // For half a turn about x the diagonal is 1, -1, -1: the root is 2, so x = 1 and the rest is
    // 0.
    const float fRoot = std::sqrt(at(i, i) - (at(j, j) + at(k, k)) + 1);
    const float fScale = fRoot == 0 ? 0 : 0.5f / fRoot;
    std::array<float, 3> axis;
    axis[i] = fRoot / 2;
    axis[j] = (at(i, j) + at(j, i)) * fScale;
    axis[k] = (at(i, k) + at(k, i)) * fScale;
    return {axis[0], axis[1], axis[2], (at(j, k) - at(k, j)) * fScale};
}

tagQUAT FromTrace(const tagMATRIX& mtx, float fTrace)
{
    // A rotation's trace is 4w² - 1, so the root is 2w and the factor 1 / (4w).
    const float fRoot = std::sqrt(fTrace + 1);
    return MakeQuat(tagVEC3{mtx[6] - mtx[9], mtx[8] - mtx[2], mtx[1] - mtx[4]} * (0.5f / fRoot), fRoot / 2);
}
} // namespace

tagQUAT QuatFromAxisAngle(const tagVEC3& vAxis, float fAngle)
{
    return MakeQuat(vAxis * std::sin(fAngle / 2), std::cos(fAngle / 2));
}

tagVEC4 QuatToAxisAngle(const tagQUAT& q)
{
    // Rounding can push w just past 1, where acos gives NaN.
    const float fHalf = std::acos(std::clamp(q.w, -1.0f, 1.0f));
    const float fSine = std::sin(fHalf);
    return ToVec4(fSine == 0 ? tagVEC3() : tagVEC3{q.x, q.y, q.z} * (1 / fSine), 2 * fHalf);
}

tagMATRIX MatrixFromQuat(const tagQUAT& q)
{
    const auto [x, y, z, w] = q;
    return {{1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0, //
             2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0, //
             2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0, //
             0, 0, 0, 1}};
}

tagQUAT QuatFromMatrix(const tagMATRIX& mtx)
{
    // A positive trace means a turn of less than 120 degrees, with w above 0.5.
    const float fTrace = mtx[0] + mtx[5] + mtx[10];
    tagQUAT q = fTrace > 0 ? FromTrace(mtx, fTrace) : FromLargestDiagonal(mtx);
    QuatNormalize(q);
    return q;
}

tagQUAT QuatFromTwoVectors(const tagVEC3& a, const tagVEC3& b)
{
    // s is twice the cosine of half the angle. It is 0 for opposite vectors, which must be ruled
    // out beforehand.
    const float s = std::sqrt(2 * (Vec3Dot(a, b) + 1));
    return MakeQuat(Vec3Cross(a, b) * (1 / s), s / 2);
}

void QuatNormalize(tagQUAT& q)
{
    if (const float fLength = std::sqrt(QuatDot(q, q)); fLength > 0)
        q = {q.x / fLength, q.y / fLength, q.z / fLength, q.w / fLength};
}

float QuatDot(const tagQUAT& a, const tagQUAT& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

tagQUAT QuatSlerp(const tagQUAT& a, const tagQUAT& b, float t)
{
    const float fDot = QuatDot(a, b);
    float wa = 1 - t;
    float wb = t;
    // Near-equal rotations would divide by a sine near 0; the test also keeps a dot product beyond
    // 1 from acos.
    if (1 - std::abs(fDot) > SLERP_EPSILON)
    {
        const float fAngle = std::acos(std::abs(fDot));
        wa = std::sin(wa * fAngle) / std::sin(fAngle);
        wb = std::sin(wb * fAngle) / std::sin(fAngle);
    }
    // q and -q are the same rotation, so flipping the sign of b takes the shorter arc.
    if (fDot < 0)
        wb = -wb;
    return {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
}
