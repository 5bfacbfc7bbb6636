/*
 * Builds the matrices that place models and set up the camera, and applies one to an array of
 * points. The builders return new matrices and chain them with `operator*`, whose left operand
 * acts first. The composing ones go through `TurnAndMove`, so they share one turning order: x, z,
 * y. `MatrixLookAt` also writes the shared camera axes, so a later call replaces those of an
 * earlier one.
 */
#include "Common/Core/Maths/Matrix.h"

#include "Common/Core/Maths/Scalar.h"

#include <algorithm>

tagVEC4 vCamDir;
tagVEC4 vCamUp = vOrigin[2];
tagVEC4 vCamRight = vOrigin[1];

namespace
{
/// Turns the second axis toward the first.
tagMATRIX PlaneRotation(size_t first, size_t second, float fAngle)
{
    tagMATRIX mtx = mtxIdentity;
    // Diagonal elements are 5 apart. For axes 2 and 0, a quarter turn puts 1 in element 2, so x
    // turns into z.
    mtx[5 * first] = mtx[5 * second] = std::cos(fAngle);
    mtx[4 * second + first] = std::sin(fAngle);
    mtx[4 * first + second] = -mtx[4 * second + first];
    return mtx;
}

tagMATRIX Scaling(const tagVEC3& vScale)
{
    return {{vScale.x, 0, 0, 0, 0, vScale.y, 0, 0, 0, 0, vScale.z, 0, 0, 0, 0, 1}};
}

tagMATRIX TurnAndMove(const tagMATRIX& mtxFirst, const tagVEC3& vAngles, const tagVEC3& vPosition)
{
    // The last row is still 0, 0, 0, 1 after the turns, so adding to it equals multiplying by a
    // translation last.
    tagMATRIX mtx = mtxFirst * MatrixRotationX(vAngles.x) * MatrixRotationZ(vAngles.z) * MatrixRotationY(vAngles.y);
    mtx[12] += vPosition.x;
    mtx[13] += vPosition.y;
    mtx[14] += vPosition.z;
    return mtx;
}
} // namespace

void ResetGlobalMatrices()
{
    vCamUp = vOrigin[2];
    vCamRight = vOrigin[1];
}

void MatrixZero(tagMATRIX& mtx)
{
    mtx = {};
}

void MatrixIdentity(tagMATRIX& mtx)
{
    mtx = mtxIdentity;
}

void MatrixTranspose(tagMATRIX& mtx)
{
    // Only the elements below the diagonal are visited; visiting all would swap each pair back.
    for (size_t row = 1; row < 4; ++row)
        for (size_t column = 0; column < row; ++column)
            std::swap(mtx[4 * row + column], mtx[4 * column + row]);
}

tagMATRIX operator*(const tagMATRIX& a, const tagMATRIX& b)
{
    tagMATRIX product;
    for (size_t row = 0; row < 16; row += 4)
        for (size_t column = 0; column < 4; ++column)
            product[row + column] = a[row] * b[column] + a[row + 1] * b[4 + column] + a[row + 2] * b[8 + column] +
                                    a[row + 3] * b[12 + column];
    return product;
}

void MatrixMultiply(const tagMATRIX& a, const tagMATRIX& b, tagMATRIX& out)
{
    out = b * a;
}

tagMATRIX MatrixRotationX(float fAngle)
{
    return PlaneRotation(1, 2, fAngle);
}

tagMATRIX MatrixRotationY(float fAngle)
{
    return PlaneRotation(2, 0, fAngle);
}

tagMATRIX MatrixRotationZ(float fAngle)
{
    return PlaneRotation(0, 1, fAngle);
}

tagMATRIX MatrixRotationAxis(const tagVEC3& vAxis, float fAngle)
{
    // The axis may have any length but zero, which would leave a scaling by the cosine.
    const auto [x, y, z] = Vec3Normalized(vAxis);
    const float c = std::cos(fAngle);
    const float s = std::sin(fAngle);
    const float t = 1 - c;
    return {{c + x * x * t, x * y * t + z * s, x * z * t - y * s, 0, //
             x * y * t - z * s, c + y * y * t, y * z * t + x * s, 0, //
             x * z * t + y * s, y * z * t - x * s, c + z * z * t, 0, //
             0, 0, 0, 1}};
}

tagMATRIX MatrixRotationEulerInv(const tagVEC3& vAngles)
{
    return TurnAndMove(mtxIdentity, -vAngles, {});
}

tagMATRIX MatrixCompose(const tagVEC3& vPosition, const tagVEC3& vAngles, const tagVEC3& vScale)
{
    return TurnAndMove(Scaling(vScale), vAngles, vPosition);
}

tagMATRIX MatrixComposeY90(const tagVEC3& vPosition, const tagVEC3& vAngles, const tagVEC3& vScale)
{
    return TurnAndMove(Scaling(vScale) * MatrixRotationY(PI / 2), vAngles, vPosition);
}

tagMATRIX MatrixComposePre(const tagVEC3& vPosition, const tagVEC3& vAngles, const tagVEC3& vScale)
{
    return MatrixRotationX(PI / 2) * MatrixRotationY(-PI / 2) * MatrixCompose(vPosition, vAngles, vScale);
}

tagMATRIX MatrixLookAt(const tagVEC3& vEye, const tagVEC3& vTarget, const tagVEC3& vUp, float fRoll)
{
    const tagVEC3 f = Vec3Normalized(vTarget - vEye);
    // `Vec3Cross` is b × a, so looking along z with y up gives r = x. A view parallel to `vUp`
    // makes r and u zero, so callers must avoid it.
    const tagVEC3 r = Vec3Normalized(Vec3Cross(f, vUp));
    const tagVEC3 u = Vec3Normalized(Vec3Cross(r, f));
    SetXYZ(vCamDir, f);
    SetXYZ(vCamRight, r);
    SetXYZ(vCamUp, u);

    const tagMATRIX mtx = {{r.x, u.x, f.x, 0, //
                            r.y, u.y, f.y, 0, //
                            r.z, u.z, f.z, 0, //
                            -Vec3Dot(vEye, r), -Vec3Dot(vEye, u), -Vec3Dot(vEye, f), 1}};
    // The roll reaches the matrix only; the stored axes stay unrolled.
    return fRoll == 0 ? mtx : mtx * MatrixRotationZ(-fRoll);
}

tagMATRIX MatrixPerspective(float fNear, float fFar, float fFov, float fAspect)
{
    const float c = std::cos(fFov / 2);
    const float s = std::sin(fFov / 2);
    const float fDivisor = s == 0 ? 1 : s;
    const float fDepth = s / (1 - fNear / fFar);

    tagMATRIX mtx = mtxIdentity;
    mtx[0] = c / fDivisor;
    mtx[5] = c * fAspect / fDivisor;
    mtx[10] = fDepth / fDivisor;
    mtx[11] = s / fDivisor;
    // A point at z = `fNear` cancels to depth 0: with planes at 1 and 101 that is 1 · 1.01 - 1.01.
    mtx[14] = -fNear * fDepth / fDivisor;
    return mtx;
}

tagMATRIX MatrixOrtho(float fLeft, float fRight, float fBottom, float fTop, float fNear, float fFar)
{
    const tagVEC3 vSize = {fRight - fLeft, fTop - fBottom, fFar - fNear};
    // The minus makes the visible z negative: -`fNear` maps to -1 and -`fFar` to 1.
    tagMATRIX mtx = Scaling({2 / vSize.x, 2 / vSize.y, -2 / vSize.z});
    mtx[12] = -(fRight + fLeft) / vSize.x;
    mtx[13] = -(fTop + fBottom) / vSize.y;
    mtx[14] = -(fFar + fNear) / vSize.z;
    return mtx;
}

tagVEC3 DirectionToAngles(const tagVEC3& vDirection)
{
    tagVEC3 v = Vec3Normalized(vDirection);
    const float fYaw = std::atan2(v.x, -v.z);
    // Undoing the yaw lays v in the half plane x = 0, z ≤ 0, so y and -z alone give the pitch. A
    // direction of 1, 0, 0 yields zero angles: the model's front is its x axis.
    TransformNormal(v, MatrixRotationY(-fYaw));
    return {0, fYaw - PI / 2, -std::atan2(v.y, -v.z)};
}

// Stops at the shorter span, and drops each point's w, which counts as 1.
void TransformPointArray(const tagMATRIX& mtx, std::span<const tagVEC4> points, std::span<tagVEC3> out)
{
#pragma GCC unroll 4
    for (size_t i = std::min(points.size(), out.size()); i > 0; --i)
        out[i - 1] = TransformPoint(points[i - 1], mtx);
}
