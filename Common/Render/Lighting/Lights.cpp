/*
 * Keeps the main light, a fixed array of point lights and a stack of on/off values, and turns them
 * into uniforms and a constant vertex colour. Each push or pop that is carried out applies the
 * resulting value to GL at once through ApplyLighting. The top of the stack also decides whether
 * SortLights and FindNearestLight do their work. Uniforms belong to the current program, so a
 * switch of program calls for UploadMainLight or ReapplyLighting again.
 */
#include "Common/Render/Lighting/Lights.h"

#include "Common/Core/Maths/Color.h"
#include "Common/Render/Device/Fog.h"
#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Draw/VertexAttribs.h"
#include "Common/Render/Lighting/Material.h"
#include "Common/Render/Lighting/Shading.h"
#include "Common/Render/Shaders/Program.h"

#include <algorithm>

namespace
{
tagLIGHTINFO MainLight;
std::array<tagLIGHTINFO, MAX_POINT_LIGHTS> PointLights;
size_t pointLightCount = 0;
std::array<bool, LIGHTING_STACK_SIZE> LightingStack;
size_t lightingDepth = 0;

bool IsLitOnStack()
{
    return lightingDepth > 0 && LightingStack[lightingDepth - 1];
}

void UploadLightCtrl(bool bLit)
{
    // Lit needs both the caller's value and the global switch. The vector also carries the alpha
    // reference and the fog coefficient, so each upload sends their present values along.
    if (pCurProgram)
        SetUniformVec4(pCurProgram->LightCtrl, bLit && rsCurrent.bLighting ? 1 : 0, 1, fAlphaRef, fFogCoef);
}

void ApplyLighting(bool bLit)
{
    UploadLightCtrl(bLit);
    // GL uses this constant for vertices whose colour array is disabled.
    glVertexAttrib4f(VTX_SLOT_COLOR0, vMatDiffuse.x, vMatDiffuse.y, vMatDiffuse.z, vMatDiffuse.w);
}

/// A light whose distance is not a number counts as the farthest, which keeps the order a valid one.
auto DistanceFrom(const tagVEC3& vPoint)
{
    // fmin returns its other argument when one is NaN; a NaN key would break the ordering that the
    // sort relies on. Squared distances order the same as distances and save the root.
    return [vPoint](const tagLIGHTINFO& light) { return std::fmin(Vec3DistanceSq(vPoint, light.vPosition), INFINITY); };
}
} // namespace

void InitLighting(bool bLeft)
{
    MainLight = {.iType = LIGHT_DIRECTIONAL,
                 .vDiffuse = {1, 1, 1, 1},
                 .vAmbient = {0.5f, 0.5f, 0.5f, 1},
                 .vDirection = Vec3Normalized(bLeft ? tagVEC3{-125, -125, -125} : tagVEC3{125, -125, 125})};
    UploadMainLight();
    // The material comes before ResetLighting, whose push sends vMatDiffuse as the vertex colour.
    SetMaterial(nullptr);
    ClearLights();
    ResetLighting(rsCurrent.bLighting);
}

void ShutdownLighting()
{
    PopLighting();
}

void UploadMainLight(const tagLIGHTINFO* pLight)
{
    if (!pCurProgram)
        return;
    const tagLIGHTINFO& light = pLight ? *pLight : MainLight;
    // Negated to point toward the light. With w at 0 it is a direction, which the view's
    // translation must not move.
    tagVEC4 vToLight = ToVec4(-light.vDirection, 0);
    TransformNormal(vToLight, mtxView);

    const tagLIGHTUNIFORMS& uniforms = pCurProgram->LightInfo[0];
    SetUniformVec4v(uniforms.Position, vToLight);
    SetUniformVec4v(uniforms.Direction, vToLight);
    SetUniformVec4v(uniforms.Diffuse, light.vDiffuse);
    SetUniformVec4v(uniforms.Specular, light.vSpecular);
    UploadFresnel(pCurProgram->Fresnel);
    // Lit whatever the stack holds, as long as the global switch is on; ReapplyLighting brings
    // back the stack's value.
    UploadLightCtrl(true);
}

const tagLIGHTINFO& GetMainLight()
{
    return MainLight;
}

tagVEC4 GetLightVector()
{
    return ToVec4(-MainLight.vDirection, 0);
}

tagVEC4 GetLightDirection()
{
    return ToVec4(MainLight.vDirection, 0);
}

void ClearLights()
{
    pointLightCount = 0;
}

void AddPointLight(float x, float y, float z, float fRange, uint32_t dwColor)
{
    AddPointLightV({x, y, z}, fRange, dwColor);
}

void AddPointLightV(const tagVEC3& vPosition, float fRange, uint32_t dwColor)
{
    if (pointLightCount == PointLights.size())
        return;
    const tagVEC4 vColor = UnpackColor(dwColor);
    // Alpha scales the colour: full red at alpha 0.5 has diffuse red 0.5 and, halved again,
    // ambient red 0.25.
    const tagVEC4 vDiffuse = vColor * vColor.w;
    PointLights[pointLightCount++] = {.iType = LIGHT_POINT,
                                      .vDiffuse = vDiffuse,
                                      .vSpecular = {0.25f, 0.25f, 0.25f, 1},
                                      .vAmbient = ToVec4(vDiffuse * 0.5f, vDiffuse.w * 0.5f),
                                      .vPosition = vPosition,
                                      .fRange = fRange,
                                      .vAttenuation = {0, 0.01f, 0.001f}};
}

std::span<const tagLIGHTINFO> GetPointLights()
{
    return std::span(PointLights).first(pointLightCount);
}

void SortLights(const tagVEC3& vPoint)
{
    // Sorts the array in place, so a span or pointer obtained earlier then shows other lights.
    if (IsLitOnStack())
        std::ranges::sort(std::span(PointLights).first(pointLightCount), {}, DistanceFrom(vPoint));
}

const tagLIGHTINFO* FindNearestLight(const tagVEC3& vPoint)
{
    if (!IsLitOnStack() || pointLightCount == 0)
        return nullptr;
    return &*std::ranges::min_element(GetPointLights(), {}, DistanceFrom(vPoint));
}

void PushLighting(bool bLit)
{
    if (lightingDepth == LightingStack.size())
        return;
    // Counts real changes, and a push on an empty stack as one.
    if (lightingDepth == 0 || bLit != IsLitOnStack())
        ++rsCurrent.dwLightChanges;
    LightingStack[lightingDepth++] = bLit;
    ApplyLighting(bLit);
}

void PopLighting()
{
    if (lightingDepth == 0)
        return;
    const bool bRemoved = LightingStack[--lightingDepth];
    // Taking the last entry off keeps its value applied, so emptying the stack switches nothing.
    const bool bLit = lightingDepth > 0 ? IsLitOnStack() : bRemoved;
    if (bLit != bRemoved)
        ++rsCurrent.dwLightChanges;
    ApplyLighting(bLit);
}

void ReapplyLighting()
{
    ApplyLighting(IsLitOnStack());
}

void ResetLighting(bool bLit)
{
    lightingDepth = 0;
    PushLighting(bLit);
}
