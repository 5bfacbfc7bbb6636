/// Rotations as quaternions. They turn the same way as `MatrixRotationAxis`.
#pragma once

#include "Common/Core/Maths/Matrix.h"

struct tagQUAT
{
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0; ///< The cosine of half the angle.
};

/// The axis must be a unit vector.
tagQUAT QuatFromAxisAngle(const tagVEC3& vAxis, float fAngle);
/// The axis, with the angle in w.
tagVEC4 QuatToAxisAngle(const tagQUAT& q);
tagMATRIX MatrixFromQuat(const tagQUAT& q);
tagQUAT QuatFromMatrix(const tagMATRIX& mtx);
/// The turn between two unit vectors, about b × a.
tagQUAT QuatFromTwoVectors(const tagVEC3& a, const tagVEC3& b);
void QuatNormalize(tagQUAT& q);
float QuatDot(const tagQUAT& a, const tagQUAT& b);
/// The shorter way round.
tagQUAT QuatSlerp(const tagQUAT& a, const tagQUAT& b, float t);
