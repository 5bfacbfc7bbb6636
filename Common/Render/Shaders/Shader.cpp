/*
 * Gives shader objects their life cycle, pass counters and uniform lookup. A table's `dwProgram`
 * has to be set before `BindUniformTable`, which looks up the locations in that program.
 * `CShaderMaterial` and `CShaderPipeline` run `Create` from their constructors, and both end up in
 * `LoadPrecompiled`, which logs the program as not loaded and binds the table as it stands.
 */
#include "Common/Render/Shaders/Shader.h"

#include "Common/Core/Log/Log.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Shaders/ShaderMaster.h"
#include "Common/Render/Shaders/UniformFinder.h"

// Builds nothing: a virtual call from here would not reach a derived `Create`, so a derived
// constructor has to make that call.
CShader::CShader(const tagSHADERDESC& desc, uint32_t dwShaderType)
    : dwType(dwShaderType), dwMask(desc.dwMask), dwContext(desc.dwContext), szName(desc.name), szDefines(desc.defines)
{
}

bool CShader::Reset(uint32_t dwNewContext)
{
    // Runs before the context changes, so `Release` still sees the old one. It also clears
    // `bCreated`, which `Create` may return untouched.
    Release();
    dwContext = dwNewContext;
    return Create();
}

void CShader::BeginPass()
{
    // Asks for one sub-pass. `CPostEffect` overrides this with none, as it draws in `EndPass`.
    dwSubPassCount = 1;
    dwSubPass = 0;
}

void CShader::BindUniformTable(tagUNIFORMTABLE& table) const
{
    const CUniformFinder finder(table.dwProgram);
    finder.Find({{table.mWorld, "mWorld"},
                 {table.mView, "mView"},
                 {table.mMain, "mMain"},
                 {table.mPrevWorld, "mPrevWorld"},
                 {table.mPrevView, "mPrevView"},
                 {table.mPrevMain, "mPrevMain"},
                 {table.mLightMain, "mLightMain"},
                 {table.mTexture, "mTexture"},
                 {table.mBones, "mBones"},
                 {table.mBonesInv, "mBonesInv"}});
    finder.FindElements(table.mBone, "mBones");
    finder.FindElements(table.mBoneInv, "mBonesInv");
    finder.Find({{table.vEyePos, "vEyePos"},
                 {table.vFogData, "vFogData"},
                 {table.vFocalData, "vFocalData"},
                 {table.vCtrlData, "vCtrlData"},
                 {table.BlendWeight, "I.BlendWeight"},
                 {table.BlendIndices, "I.BlendIndices"},
                 {table.Tangent, "I.Tangent"},
                 {table.FogColor, "FogColor"},
                 {table.GlobalAmbience, "GlobalAmbience"},
                 {table.MaterialAmbient, "Material.Ambient"},
                 {table.MaterialDiffuse, "Material.Diffuse"},
                 {table.MaterialSpecular, "Material.Specular"},
                 {table.MaterialEmissive, "Material.Emissive"}});
    table.Fresnel = finder.FindFresnel();
    finder.Find({{table.Refraction, "Refraction"}, {table.LightCtrl, "LightCtrl"}});
    finder.FindLights(table.LightInfo);
    finder.Find({{table.SamplerDiffuse, "SamplerDiffuse"},
                 {table.SamplerLightmap, "SamplerLightmap"},
                 {table.SamplerDetail, "SamplerDetail"},
                 {table.SamplerNormal, "SamplerNormal"},
                 {table.SamplerSpecular, "SamplerSpecular"},
                 {table.SamplerEnv, "SamplerEnv"},
                 {table.SamplerDepth, "SamplerDepth"}});
    finder.FindBloom(table);
    finder.Find({{table.vScreenCenter, "vScreenCenter"},
                 {table.fSampleDistance, "fSampleDistance"},
                 {table.fSampleStrength, "fSampleStrength"}});
}

int32_t CShader::GetChildUniformLocation(int32_t, const char* szUniform) const
{
    return GetUniformLocation(szUniform);
}

int32_t CShader::GetUniformLocation(const char* szUniform) const
{
    // For another back end the answer is 0, not `NO_UNIFORM`, so a caller can't read it as a
    // missing uniform.
    if (rsCurrent.dwBackend != SHADER_BACKEND_GLSL)
        return 0;
    // `CShader::Release` clears `bCreated` but leaves the old number in `Uniforms.dwProgram`, so
    // the flag decides whether that program is asked or program 0.
    return CUniformFinder(bCreated ? Uniforms.dwProgram : 0).Find(szUniform);
}

void CShader::LoadPrecompiled(std::string_view file, uint32_t dwFeatures, tagUNIFORMTABLE& table) const
{
    Log(LOG_ERROR, "Could NOT load shader %s (%s)!", CPath(file).CStr(), GetShaderFeatureNames(dwFeatures).c_str());
    BindUniformTable(table);
}

CShaderMaterial::CShaderMaterial(const tagSHADERDESC& desc) : CShader(desc, SHADER_MATERIAL)
{
    Create();
}

bool CShaderMaterial::Create()
{
    LoadPrecompiled(szName, dwMask, Uniforms);
    return bCreated;
}

CShaderPipeline::CShaderPipeline(const tagSHADERDESC& desc) : CShader(desc, SHADER_BLOOM)
{
    Create();
}

bool CShaderPipeline::Create()
{
    // Set before the loads, which report nothing back, so `Create` returns true whatever they
    // find.
    bCreated = true;
    // The name `Glow` gives `GlowVS.vpo` and `GlowPS.fpo`. The vertex stage binds `Uniforms`, the
    // table that `GetUniformLocation` works from; the fragment table is outside that search.
    LoadPrecompiled(CPath::Formatted("%sVS.vpo", szName.CStr()), SHADERF_VS, Uniforms);
    LoadPrecompiled(CPath::Formatted("%sPS.fpo", szName.CStr()), SHADERF_PS, FragmentUniforms);
    // Replaces the mask from the description, and names the vertex stage alone although two tables
    // are bound.
    dwMask = SHADERF_VS;
    return bCreated;
}
