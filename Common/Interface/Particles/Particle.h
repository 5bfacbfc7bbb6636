/// What the bursts and the fountain are made of.
#pragma once

#include "Common/Core/Lists/List.h"
#include "Common/Core/Maths/Vector.h"

struct tagSPARTICLE
{
    tagVEC4 vPos;
    tagVEC4 vVel;
    tagVEC4 cColor;
    float fSize = 0;
    float fAge = 0;
    tagSPARTICLE* pPrev = nullptr;
    tagSPARTICLE* pNext = nullptr;
};

/// A piece that flies out of an explosion and leaves points behind.
template <typename TPoint>
struct tagEXPLHEAD
{
    tagVEC4 vPos;
    tagVEC4 vDir;
    tagVEC4 vGravity;
    CLL<TPoint> llTrail;
};

/// A unit vector toward a random point of a cube with sides of 1, given by its lowest corner.
tagVEC3 RandomDirection(const tagVEC3& vCubeCorner);

/// Corners for `RandomDirection`.
constexpr tagVEC3 SPRAY_ALL_AROUND = {-0.5f, -0.5f, -0.5f};
constexpr tagVEC3 SPRAY_UPWARD = {-0.5f, 0, -0.5f};
