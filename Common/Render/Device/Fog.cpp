#include "Common/Render/Device/Fog.h"

#include "Common/Core/Maths/Color.h"
#include "Common/Render/Camera/Camera.h"
#include "Common/Render/Device/GL.h"
#include "Common/Render/Shaders/Program.h"

#include <algorithm>
#include <cmath>

bool bFog = false;
float fFogStart = 0;
float fFogEnd = 0;
float fFogDensity = 0;
uint32_t dwFogColor = 0;
tagVEC4 vFogRGBA = {0, 0, 0, 1};
float fFogCoef = 0;

namespace
{
/// The narrowest band that the fog thickens over, as a part of the far plane (or of one unit, for a camera without
/// depth). Fog that ends where it starts comes in a step this wide, whose slope any shader precision still holds.
constexpr float FOG_STEP = 1.0f / 8192;

/// 1 / the distance over which the fog thickens; negative for fog that thins with distance.
float FogSlope(float fStart, float fEnd, float fFar)
{
    const float fNarrowest = FOG_STEP * std::max(std::abs(fFar), 1.0f);
    return 1 / std::copysign(std::max(std::abs(fEnd - fStart), fNarrowest), fEnd - fStart);
}
} // namespace

void SetFogDefaults()
{
    bFog = true;
    fFogStart = 0.75f;
    fFogEnd = 1;
    fFogDensity = 1;
    dwFogColor = COLOR_BLACK;
    vFogRGBA = UnpackColor(dwFogColor);
}

void SetFog(bool bOn)
{
    vFogRGBA = UnpackColor(bOn ? dwFogColor : COLOR_BLACK);
    glClearColor(vFogRGBA.x, vFogRGBA.y, vFogRGBA.z, vFogRGBA.w);
    const float fThickness = fFogStart * fFogDensity;
    fFogCoef = -fThickness * fThickness * std::numbers::log2e_v<float>;
    if (!pCurProgram || !pCurCamera)
        return;

    const float fFar = pCurCamera->fFar;
    const float fStart = fFogStart * fFar;
    const float fEnd = fFogEnd * fFar;
    SetUniformVec4v(pCurProgram->vFogData, {bOn ? 1.0f : 0.0f, fStart, fEnd, FogSlope(fStart, fEnd, fFar)});
    SetUniformVec4v(pCurProgram->vFogColor, vFogRGBA);
}
