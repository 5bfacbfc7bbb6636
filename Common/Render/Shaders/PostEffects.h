/// The shaders that work on a whole picture. Each does all its drawing in `EndPass`.
#pragma once

#include "Common/Render/Shaders/Shader.h"
#include "Common/Render/Targets/RenderTarget.h"

/// Fills an odd number of samples with {x offset, y offset, weight, 1}: the centre, then pairs on both sides of it.
/// Each offset falls between two texels, which the filter averages. The weights add up to 1.
void ComputeBlurSamples(std::span<tagVEC4> samples, float fSigma, tagVEC2 vTexelStep);

class CPostEffect : public CShader
{
public:
    using CShader::CShader;

    void Release() override;
    void BeginPass() override { dwSubPassCount = dwSubPass = 0; }
    void EndPass() override;

protected:
    virtual void Draw() = 0;
    /// Makes the two work targets, "<name>_1" and "<name>_2", unless they exist.
    bool CreateTargets(const char* szTargetName, uint32_t dwWidth, uint32_t dwHeight);

    std::array<CRenderTargetHandle, 2> Targets;
};

/// Makes bright parts of the scene glow, and at a blur level above 0 softens all of it.
class CShaderBloom final : public CPostEffect
{
public:
    explicit CShaderBloom(const tagSHADERDESC& desc);
    ~CShaderBloom() override { Release(); }

    bool Create() override;
    void Release() override;
    /// 0 is the scene of the last run, 1 and 2 are the work targets.
    tagITEXINFO* GetTexture(uint32_t dwKind) const;

    float fSigma = 1;
    float fBaseIntensity = 1;
    float fBaseSaturation = 1;
    float fBloomIntensity = 2;
    float fBloomSaturation = 0.125f;
    float fBloomThreshold = 0.85f;

private:
    void Draw() override;
    void SelectProgram(tagPROGRAMINFO& program) const;
    void BlurAndCombine(tagPROGRAMINFO& extract, tagPROGRAMINFO& combine);

    tagPROGRAMINFO prgBright, prgBlur, prgCombine, prgSoften;
    tagITEXINFO* htexScene = nullptr;
};

/// Softens a shadow map.
class CShaderShadow final : public CPostEffect
{
public:
    explicit CShaderShadow(const tagSHADERDESC& desc);
    bool Create() override;

    float fSigma = 2;
    tagITEXINFO* htexSource = nullptr;

private:
    void Draw() override;

    std::array<tagUNIFORMTABLE, 2> Tables;
};

/// Smears the frame outward from a centre.
class CShaderBlur final : public CPostEffect
{
public:
    explicit CShaderBlur(const tagSHADERDESC& desc);
    bool Create() override;

    tagVEC4 vScreenCenter = {0.5f, 0.5f, 0, 1};
    float fSampleDistance = 0.125f;
    float fSampleStrength = 3.5f;
    std::array<float, 10> fOffsets = {-0.08f, -0.05f, -0.03f, -0.02f, -0.01f, 0.01f, 0.02f, 0.03f, 0.05f, 0.08f};
    uint32_t dwTable = 0;

private:
    void Draw() override;

    std::array<tagUNIFORMTABLE, 4> Tables;
};

/// `pShaderMaster` owns it, and `CreateBuiltinPrograms` replaces it.
extern CShaderBloom* pBloomShader;
