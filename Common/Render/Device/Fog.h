/// Distance fog, whose colour is also the one that frames are cleared to.
#pragma once

#include "Common/Core/Maths/Vector.h"
#include "Platform/System/Handle.h"

#include <cstdint>

extern bool bFog;
/// Fractions of the current camera's far plane. Where the two meet, the fog comes in a step at that distance.
extern float fFogStart;
extern float fFogEnd;
extern float fFogDensity;
extern uint32_t dwFogColor;

/// Derived by `SetFog`: the colour, which is black while the fog is off, and the coefficient of exponential fog.
extern tagVEC4 vFogRGBA;
extern float fFogCoef;

void SetFogDefaults();
/// For the current program. `bFog` stays as it is, so `SetFog(bFog)` undoes it.
void SetFog(bool bOn);

/// No fog until the scope is left.
class [[nodiscard]] CNoFogScope : CPinned
{
public:
    CNoFogScope() { SetFog(false); }
    ~CNoFogScope() { SetFog(bFog); }
};
