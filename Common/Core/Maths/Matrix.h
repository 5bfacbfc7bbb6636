/// 4 × 4 matrices for row vectors: a point is transformed as p·M, and A·B applies A first. Angles are in radians.
#pragma once

#include "Common/Core/Maths/Vector.h"

#include <array>
#include <span>

/// Row r, column c is element 4r + c, so the translation is 12 to 14. GL reads the same floats as column-major.
struct tagMATRIX
{
    std::array<float, 16> m{};

    constexpr float& operator[](size_t i) { return m[i]; }
    constexpr float operator[](size_t i) const { return m[i]; }
    constexpr tagVEC3 Translation() const { return {m[12], m[13], m[14]}; }
    bool operator==(const tagMATRIX&) const = default;
};

inline constexpr tagMATRIX mtxIdentity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

/// The origin and the three unit points.
inline constexpr std::array<tagVEC4, 4> vOrigin = {{{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}};

/// The axes of the last `MatrixLookAt`, for quads that face the camera.
extern tagVEC4 vCamDir;
extern tagVEC4 vCamUp;
extern tagVEC4 vCamRight;

void ResetGlobalMatrices();

void MatrixZero(tagMATRIX& mtx);
void MatrixIdentity(tagMATRIX& mtx);
void MatrixTranspose(tagMATRIX& mtx);

/// a·b: first a, then b.
tagMATRIX operator*(const tagMATRIX& a, const tagMATRIX& b);
/// Mind the order: out = b·a. The output may be either input.
void MatrixMultiply(const tagMATRIX& a, const tagMATRIX& b, tagMATRIX& out);

tagMATRIX MatrixRotationX(float fAngle);
tagMATRIX MatrixRotationY(float fAngle);
tagMATRIX MatrixRotationZ(float fAngle);
/// Turns the opposite way from the three above.
tagMATRIX MatrixRotationAxis(const tagVEC3& vAxis, float fAngle);
/// X(-x)·Z(-z)·Y(-y).
tagMATRIX MatrixRotationEulerInv(const tagVEC3& vAngles);

/// Scales, turns about x, z and y, then moves.
tagMATRIX MatrixCompose(const tagVEC3& vPosition, const tagVEC3& vAngles, const tagVEC3& vScale);
/// With a quarter turn about y after the scaling.
tagMATRIX MatrixComposeY90(const tagVEC3& vPosition, const tagVEC3& vAngles, const tagVEC3& vScale);
/// With X(π/2)·Y(-π/2) before everything else.
tagMATRIX MatrixComposePre(const tagVEC3& vPosition, const tagVEC3& vAngles, const tagVEC3& vScale);

/// Also sets `vCamDir`, `vCamUp` and `vCamRight`.
tagMATRIX MatrixLookAt(const tagVEC3& vEye, const tagVEC3& vTarget, const tagVEC3& vUp, float fRoll);
/// The field of view spans x. Element 15 is 1, so the projected w is z + 1.
tagMATRIX MatrixPerspective(float fNear, float fFar, float fFov, float fAspect);
tagMATRIX MatrixOrtho(float fLeft, float fRight, float fBottom, float fTop, float fNear, float fFar);

/// The angles for `MatrixCompose` that point a model along a direction.
tagVEC3 DirectionToAngles(const tagVEC3& vDirection);

/// (x, y, z, 1)·M, all four components.
constexpr tagVEC4 TransformHomogeneous(const tagVEC3& p, const tagMATRIX& m)
{
    return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
            p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14], p.x * m[3] + p.y * m[7] + p.z * m[11] + m[15]};
}

/// Without a division by w.
constexpr tagVEC3 TransformPoint(const tagVEC3& p, const tagMATRIX& m)
{
    return TransformHomogeneous(p, m);
}

/// `TransformPoint` in place.
template <Spatial V>
constexpr V& TransformCoord(V& v, const tagMATRIX& m)
{
    SetXYZ(v, TransformPoint(v, m));
    return v;
}

/// In place, without the translation.
template <Spatial V>
constexpr void TransformNormal(V& v, const tagMATRIX& m)
{
    SetXYZ(v, {v.x * m[0] + v.y * m[4] + v.z * m[8], v.x * m[1] + v.y * m[5] + v.z * m[9],
               v.x * m[2] + v.y * m[6] + v.z * m[10]});
}

void TransformPointArray(const tagMATRIX& mtx, std::span<const tagVEC4> points, std::span<tagVEC3> out);
