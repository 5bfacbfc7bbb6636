/// Built GLSL programs, the four that every draw goes through, and the uploads to their uniforms.
#pragma once

#include "Common/Core/Maths/Matrix.h"

#include <array>
#include <cstdint>
#include <span>

/// The location of a uniform that the program does not use.
constexpr int32_t NO_UNIFORM = -1;

constexpr size_t MAX_BONE_UNIFORMS = 16;
constexpr size_t MAX_LIGHT_UNIFORMS = 8;

/// Where a program keeps a uniform.
struct tagUNIFORM
{
    constexpr operator int32_t() const { return iLocation; }

    int32_t iLocation = NO_UNIFORM;
};

struct tagLIGHTUNIFORMS
{
    tagUNIFORM Position, Direction, Diffuse, Specular, Spot, Attenuation;
};

struct tagFRESNELUNIFORMS
{
    tagUNIFORM Color, Furiness, Sheen;
};

/// The members are named as the shader sources name the uniforms.
struct tagPROGRAMINFO
{
    uint32_t dwProgram = 0; ///< 0 when it is not built.
    tagUNIFORM vFeatures;
    tagUNIFORM mWorld, mView, mWorldView, mProjection, mMain, mTexture;
    tagUNIFORM mBones;
    std::array<tagUNIFORM, MAX_BONE_UNIFORMS> mBone; ///< The elements of `mBones`.
    tagUNIFORM vFogData, vFogColor;
    tagUNIFORM LightCtrl;
    std::array<tagLIGHTUNIFORMS, MAX_LIGHT_UNIFORMS> LightInfo;
    tagFRESNELUNIFORMS Fresnel;
    tagUNIFORM sDiffuse, sDetail, sLight, sEnv;
    tagUNIFORM sRoughColor, sRoughLightMap, sRoughNormalMap, sRoughSplatMap;
    tagUNIFORM sDetail1, sDetail2, sDetail3, sDetail4;
    tagUNIFORM fBaseIntensity, fBaseSaturation, fBloomIntensity, fBloomSaturation, fBloomThreshold;
    tagUNIFORM BlurSampleInfo;
};

extern tagPROGRAMINFO prgBasic;
extern tagPROGRAMINFO prgSkinning;
extern tagPROGRAMINFO prgTerrain;
extern tagPROGRAMINFO prgSprite; ///< For text: the texture only says how much of a pixel is covered.

/// Receives the matrix, fog and lighting uploads. Null while there are no programs.
extern tagPROGRAMINFO* pCurProgram;

/// Makes the program `pCurProgram` and GL's current one.
void UseProgram(tagPROGRAMINFO& program);
/// Leaves the record as one that was never built.
void DeleteProgram(tagPROGRAMINFO& program);

/// Builds the four programs and the bloom shader anew, for the switches as they are now, and makes `prgBasic` current.
void CreateBuiltinPrograms();
void DeleteBuiltinPrograms();

/// Uploads to GL's current program. They do nothing for `NO_UNIFORM`.
void SetUniformFloat(int32_t iLocation, float fValue);
void SetUniformFloatArray(int32_t iLocation, std::span<const float> values);
void SetUniformVec4(int32_t iLocation, float x, float y, float z, float w);
void SetUniformVec4v(int32_t iLocation, const tagVEC4& v);
void SetUniformVec4Array(int32_t iLocation, std::span<const tagVEC4> values);
void SetUniformMatrix(int32_t iLocation, const tagMATRIX& mtx);
/// These two do not ask which back end is in use.
void SetUniformMatrixAt(int32_t iLocation, const tagMATRIX& mtx);
void SetUniformInt(int32_t iLocation, int32_t iValue);
/// The renderer's current values, to uniforms of GL's current program.
void UploadFresnel(const tagFRESNELUNIFORMS& uniforms);
/// The diffuse, light and environment maps come from units 0, 1 and 2.
void SetMeshSamplers(const tagPROGRAMINFO& program);
