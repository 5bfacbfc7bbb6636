/// The main light, the point lights, and the stack on which drawing code turns lighting on and off.
#pragma once

#include "Common/Core/Maths/Vector.h"
#include "Platform/System/Handle.h"

#include <cstdint>
#include <span>

constexpr int32_t LIGHT_POINT = 0;
constexpr int32_t LIGHT_DIRECTIONAL = 2;

constexpr size_t MAX_POINT_LIGHTS = 64;
constexpr size_t LIGHTING_STACK_SIZE = 8;

struct tagLIGHTINFO
{
    int32_t iType = LIGHT_POINT;
    tagVEC4 vDiffuse;
    tagVEC4 vSpecular;
    tagVEC4 vAmbient;
    tagVEC3 vPosition;
    tagVEC3 vDirection;
    float fRange = 0;
    tagVEC3 vAttenuation; ///< Constant, linear and quadratic.
};

/// The default main light and material, no point lights, and the global lighting switch alone on the stack.
void InitLighting(bool bLeft);
void ShutdownLighting();

/// To the current program, in view space. Null means the main light.
void UploadMainLight(const tagLIGHTINFO* pLight = nullptr);
const tagLIGHTINFO& GetMainLight();
/// Toward the main light.
tagVEC4 GetLightVector();
tagVEC4 GetLightDirection();

void ClearLights();
/// The colour's alpha is the intensity. Ignored when there is no room.
void AddPointLight(float x, float y, float z, float fRange, uint32_t dwColor);
void AddPointLightV(const tagVEC3& vPosition, float fRange, uint32_t dwColor);
std::span<const tagLIGHTINFO> GetPointLights();
/// Nearest first. Does nothing while lighting is off on the stack.
void SortLights(const tagVEC3& vPoint);
/// Null while lighting is off on the stack.
const tagLIGHTINFO* FindNearestLight(const tagVEC3& vPoint);

/// Both also make the material's diffuse colour the constant vertex colour. A push on a full stack is ignored.
void PushLighting(bool bLit);
void PopLighting();
/// Leaves only this value on the stack.
void ResetLighting(bool bLit);
/// Does what the last push or pop did, for after a change of program or material.
void ReapplyLighting();

/// Turns lighting on or off until the scope is left.
class [[nodiscard]] CLightingScope : CPinned
{
public:
    explicit CLightingScope(bool bLit) { PushLighting(bLit); }
    ~CLightingScope() { PopLighting(); }
};
