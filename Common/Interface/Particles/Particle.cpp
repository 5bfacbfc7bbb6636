/*
 * Picks a point from a grid of hundredths within the cube and scales the vector to it to unit
 * length.
 */
#include "Common/Interface/Particles/Particle.h"

#include "Common/Core/Maths/Random.h"

tagVEC3 RandomDirection(const tagVEC3& vCubeCorner)
{
    const auto percent = [] { return static_cast<float>(Rand() % 101) / 100; };
    return Vec3Normalized(vCubeCorner + tagVEC3{percent(), percent(), percent()});
}
