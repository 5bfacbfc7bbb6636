#include "Common/Render/Device/Fog.h"

#include "Common/Core/Maths/Color.h"
#include "Common/Render/Camera/Camera.h"
#include "Common/Render/Device/GL.h"
#include "Common/Render/Shaders/Program.h"

bool bFog = false;
float fFogStart = 0;
float fFogEnd = 0;
float fFogDensity = 0;
uint32_t dwFogColor = 0;
tagVEC4 vFogRGBA = {0, 0, 0, 1};
float fFogCoef = 0;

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

    const float fStart = fFogStart * pCurCamera->fFar;
    const float fEnd = fFogEnd * pCurCamera->fFar;
    SetUniformVec4v(pCurProgram->vFogData, {bOn ? 1.0f : 0.0f, fStart, fEnd, 1 / (fEnd - fStart)});
    SetUniformVec4v(pCurProgram->vFogColor, vFogRGBA);
}
