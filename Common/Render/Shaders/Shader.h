/// Shader objects: programs built for a feature mask and run as a loop of passes.
///
/// Only the bloom has GLSL sources. The other classes take their programs from the precompiled ".vpo" and ".fpo" files
/// of a second back end; without it they log that they could not load, and have no programs.
#pragma once

#include "Common/Core/Strings/Text.h"
#include "Common/Render/Shaders/Program.h"
#include "Common/Render/Shaders/ShaderFeatures.h"
#include "Platform/System/Handle.h"

/// The type codes of `CShaderMaster::CreateShader`.
constexpr uint32_t SHADER_BASE = 0;
constexpr uint32_t SHADER_VERTEX = 1;
constexpr uint32_t SHADER_FRAGMENT = 2;
constexpr uint32_t SHADER_SHADOW = 3;
constexpr uint32_t SHADER_BLOOM = 4;
constexpr uint32_t SHADER_BLUR = 6;
constexpr uint32_t SHADER_BW = 7;
constexpr uint32_t SHADER_FABRIC = 8;
constexpr uint32_t SHADER_TOON = 9;
constexpr uint32_t SHADER_TOON2 = 10;
constexpr uint32_t SHADER_PIPELINE = 256;
constexpr uint32_t SHADER_MATERIAL = 0x10000;

/// The uniforms of a shader object, named as its sources name them.
struct tagUNIFORMTABLE
{
    uint32_t dwProgram = 0;
    tagUNIFORM mWorld, mView, mMain, mPrevWorld, mPrevView, mPrevMain, mLightMain, mTexture, mBones, mBonesInv;
    std::array<tagUNIFORM, MAX_BONE_UNIFORMS> mBone, mBoneInv;
    tagUNIFORM vEyePos, vFogData, vFocalData, vCtrlData;
    tagUNIFORM BlendWeight, BlendIndices, Tangent, FogColor, GlobalAmbience;
    tagUNIFORM MaterialAmbient, MaterialDiffuse, MaterialSpecular, MaterialEmissive;
    tagFRESNELUNIFORMS Fresnel;
    tagUNIFORM Refraction, LightCtrl;
    std::array<tagLIGHTUNIFORMS, MAX_LIGHT_UNIFORMS> LightInfo;
    tagUNIFORM SamplerDiffuse, SamplerLightmap, SamplerDetail, SamplerNormal, SamplerSpecular, SamplerEnv, SamplerDepth;
    tagUNIFORM fBaseIntensity, fBaseSaturation, fBloomIntensity, fBloomSaturation, fBloomThreshold;
    tagUNIFORM BlurSampleInfo, vScreenCenter, fSampleDistance, fSampleStrength;
};

/// Makes a table's program the current one until the scope is left. None of the renderer's own uploads reach it.
class [[nodiscard]] CTableProgramScope : CPinned
{
public:
    explicit CTableProgramScope(const tagUNIFORMTABLE& table) : program{.dwProgram = table.dwProgram}
    {
        UseProgram(program);
    }
    ~CTableProgramScope() { UseProgram(pSaved ? *pSaved : prgBasic); }

private:
    tagPROGRAMINFO* pSaved = pCurProgram;
    tagPROGRAMINFO program;
};

/// What every shader is made from.
struct tagSHADERDESC
{
    uint32_t dwContext = 0;
    uint32_t dwMask = 0;
    std::string_view name;
    std::string_view defines;
};

/// A run is `Begin`, then for each pass `BeginPass`, its sub-passes and `EndPass`, then `End`.
class CShader : CPinned
{
public:
    explicit CShader(const tagSHADERDESC& desc, uint32_t dwShaderType = SHADER_BASE);
    virtual ~CShader() = default;

    /// Returns `bCreated`.
    virtual bool Create() { return bCreated; }
    virtual void Destroy() { Release(); }
    virtual bool Reset(uint32_t dwNewContext);
    virtual void Release() { bCreated = false; }

    virtual void Begin() {}
    virtual void End() {}
    virtual void BeginPass();
    virtual void EndPass() {}
    virtual void BeginSubPass() {}
    virtual void EndSubPass() {}

    virtual void BindUniformTable(tagUNIFORMTABLE& table) const;
    virtual void BindUniforms() { BindUniformTable(Uniforms); }
    /// GLSL has no nested uniforms: the name is a whole one, whatever the parent.
    virtual int32_t GetChildUniformLocation(int32_t iParent, const char* szUniform) const;
    virtual int32_t GetUniformLocation(const char* szUniform) const;
    virtual void Reserved(uint32_t) {}

    bool bCreated = false;
    uint32_t dwType;
    uint32_t dwMask;
    uint32_t dwContext;
    tagUNIFORMTABLE Uniforms;
    uint32_t dwPassCount = 1;
    uint32_t dwPass = 0;
    uint32_t dwSubPassCount = 1;
    uint32_t dwSubPass = 0;
    CPath szName;
    CText<1024> szDefines;
    CShader* pPrev = nullptr;
    CShader* pNext = nullptr;

protected:
    /// Reports that a program of the second back end is missing, and binds the table it would have had.
    void LoadPrecompiled(std::string_view file, uint32_t dwFeatures, tagUNIFORMTABLE& table) const;
};

/// One stage of a surface's shading.
class CShaderMaterial final : public CShader
{
public:
    explicit CShaderMaterial(const tagSHADERDESC& desc);
    bool Create() override;
};

/// A vertex and a fragment stage of one name. Its `dwType` is that of the bloom.
class CShaderPipeline final : public CShader
{
public:
    explicit CShaderPipeline(const tagSHADERDESC& desc);
    bool Create() override;

private:
    tagUNIFORMTABLE FragmentUniforms;
};

/// A look that has no programs for this back end, and so no passes.
template <uint32_t TYPE>
class CShaderStyle final : public CShader
{
public:
    explicit CShaderStyle(const tagSHADERDESC& desc) : CShader(desc, TYPE) {}

    void Begin() override
    {
        if (bCreated)
            dwPassCount = dwPass = 0;
    }
};

using CShaderBW = CShaderStyle<SHADER_BW>;
using CShaderFabric = CShaderStyle<SHADER_FABRIC>;
using CShaderToon = CShaderStyle<SHADER_TOON>;
using CShaderToon2 = CShaderStyle<SHADER_TOON2>;
