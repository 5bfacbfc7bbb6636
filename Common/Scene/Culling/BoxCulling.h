/// How much of a box the view shows.
#pragma once

#include "Common/Core/Maths/Matrix.h"

#include <cstdint>

constexpr int32_t VISIBILITY_CULLED = -1;
constexpr int32_t VISIBILITY_PARTIAL = 0;
constexpr int32_t VISIBILITY_WHOLE = 2;

/// Corner 0 is the minimum and corner 4 the maximum.
using CBoxCorners = std::array<tagVEC4, 8>;

CBoxCorners GetBoxCorners(const tagVEC3& vMin, const tagVEC3& vMax);

/// The matrix takes the corners into clip space.
int32_t CullBox(const CBoxCorners& corners, const tagMATRIX& mtxToClip);
