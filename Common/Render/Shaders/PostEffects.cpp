/*
 * Draws the full-screen effects: bloom, the blurring of shadows, and a blur that mixes several
 * screen textures. When a shader's first pass ends, CPostEffect::EndPass sets up an overlay state,
 * calls the subclass's Draw and puts the basic program and the viewport back. Bloom and shadow
 * share BlurBothWays, which needs two targets because a texture cannot be read while it is drawn
 * into. The bloom's glow stays in its first target, where CShaderBlur picks it up through
 * pBloomShader.
 */
#include "Common/Render/Shaders/PostEffects.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Render/Camera/Camera.h"
#include "Common/Render/Device/Fog.h"
#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Device/Viewport.h"
#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Lighting/Lights.h"
#include "Common/Render/Shaders/ShaderMaster.h"
#include "Common/Render/Targets/Bloom.h"
#include "Common/Render/Textures/GeneratedTextures.h"

// May be null, in which case CShaderBlur goes without the glow.
CShaderBloom* pBloomShader = nullptr;

namespace
{
constexpr size_t BLOOM_SAMPLES = 5;
constexpr size_t SHADOW_SAMPLES = 15;

void DrawFullScreen(const tagFRECT& rcUV = UV_FLIPPED)
{
    DrawScreenQuad(GetScreenRect(), rcUV);
    ++rsCurrent.dwDraws;
}

/// Fills the target with what the current program makes of the source.
void DrawInto(tagITEXINFO& target, tagITEXINFO* pSource)
{
    PushRenderTarget(&target);
    // The viewport stays at the target's size afterwards; BlurAndCombine and EndPass set it back
    // to the screen's.
    SetFullViewport(target.dwWidth, target.dwHeight);
    BindTexture(0, pSource);
    DrawFullScreen();
    PopRenderTarget(&target);
}

/// Across into one target, then down into the other.
template <size_t SAMPLES>
void BlurBothWays(tagITEXINFO* pSource, tagITEXINFO& across, tagITEXINFO& down, float fSigma, int32_t iSamplesLocation)
{
    // The samples are computed and uploaded anew for each direction, as the texel step differs.
    // The blur program must already be current.
    const auto blur = [&](tagITEXINFO& target, tagITEXINFO* pFrom, tagVEC2 vTexelStep) {
        std::array<tagVEC4, SAMPLES> samples;
        ComputeBlurSamples(samples, fSigma, vTexelStep);
        SetUniformVec4Array(iSamplesLocation, samples);
        DrawInto(target, pFrom);
    };
    blur(across, pSource, {1.0f / static_cast<float>(across.dwWidth), 0});
    // The source has been read by now, so down may be the same texture as pSource, as it is for
    // bloom. The texture for across must differ from both.
    blur(down, &across, {0, 1.0f / static_cast<float>(down.dwHeight)});
}
} // namespace

// Fills x and y with an offset and z with a weight. Samples after the first come in pairs on
// either side: five give 0, 1.5, -1.5, 3.5 and -3.5 texels. The half steps fall between two
// texels, where linear filtering blends both in one fetch. fSigma must not be 0, as the centre's 0
// / 0 would turn the weights into NaN.
void ComputeBlurSamples(std::span<tagVEC4> samples, float fSigma, tagVEC2 vTexelStep)
{
    float fTotal = 0;
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const size_t pair = (i + 1) / 2;
        const auto k = static_cast<float>(pair);
        const float fTexels = pair == 0 ? 0 : (2 * k - 0.5f) * (i % 2 ? 1.0f : -1.0f);
        // Weighted by pair number, not by distance in texels. With fSigma at 1 the raw weights are
        // 1, 0.607 twice and 0.135 twice.
        const float fWeight = std::exp(-k * k / (2 * fSigma * fSigma));
        samples[i] = {vTexelStep.x * fTexels, vTexelStep.y * fTexels, fWeight, 1};
        fTotal += fWeight;
    }
    // Makes the weights add up to 1, so the blur keeps the brightness; in that example the centre
    // ends at about 0.403.
    for (tagVEC4& sample : samples)
        sample.z /= fTotal;
}

void CPostEffect::Release()
{
    Targets = {};
    CShader::Release();
}

void CPostEffect::EndPass()
{
    // RunPasses calls this after each pass, but the effect is to be drawn once.
    if (!bCreated || dwPass != 0)
        return;
    tagRENDERSTATE state = GetOverlayState(BLEND_NONE);
    state.dwWrapS = state.dwWrapT = GL_CLAMP_TO_EDGE;
    state.bRebind = true; // Which also keeps the frame from showing red for being uncompressed.
    const CRenderStateScope restoreState(state);
    const CNoFogScope noFog;
    const CLightingScope unlit(false);
    SetPixelProjection(-1, 1);

    Draw();

    // Done before the scopes end, because leaving the lighting scope uploads to the current
    // program. UploadMatrices needs the program in place too.
    UseProgram(prgBasic);
    UploadMatrices();
    SetFullViewport(OSEnv.dwWidth, OSEnv.dwHeight);
}

bool CPostEffect::CreateTargets(const char* szTargetName, uint32_t dwWidth, uint32_t dwHeight)
{
    for (size_t i = 0; i < Targets.size(); ++i)
    {
        // A target that exists keeps its size, even if other dimensions are passed, until Release
        // drops it. The minimum of 1 covers half of a 1-pixel side.
        if (!Targets[i])
            Targets[i] = CreateRenderTarget(OSEnv.dwRTFormat, std::max(dwWidth, 1u), std::max(dwHeight, 1u), 0,
                                            CPath::Formatted("%s_%zu", szTargetName, i + 1));
    }
    return Targets[0] && Targets[1];
}

CShaderBloom::CShaderBloom(const tagSHADERDESC& desc) : CPostEffect(desc, SHADER_BLOOM)
{
    Create();
}

bool CShaderBloom::Create()
{
    // Frees what an earlier call built, so Create can be repeated.
    Release();
    uint32_t dwPassBit = SHADERF_SFXPASS1;
    for (tagPROGRAMINFO* pProgram : {&prgBright, &prgBlur, &prgCombine, &prgSoften})
    {
        CShaderMaster::BuildProgram(*pProgram, "Data/Shaders/BloomVS.gl", "Data/Shaders/BloomPS.gl",
                                    szDefines.CStr() + CShaderMaster::GetDefines(dwPassBit));
        // Each program takes the next bit, so the order of the list decides which part of the
        // shader source it gets.
        dwPassBit <<= 1;
    }
    bCreated = true;
    return bCreated;
}

void CShaderBloom::Release()
{
    for (tagPROGRAMINFO* pProgram : {&prgBright, &prgBlur, &prgCombine, &prgSoften})
        DeleteProgram(*pProgram);
    htexScene = nullptr;
    CPostEffect::Release();
}

// Kind 0 is the scene, 1 the glow and 2 the intermediate target of the blur. Null for larger kinds
// and for targets not yet made.
tagITEXINFO* CShaderBloom::GetTexture(uint32_t dwKind) const
{
    if (dwKind == 0)
        return htexScene;
    return dwKind <= Targets.size() ? Targets[dwKind - 1].get() : nullptr;
}

void CShaderBloom::Draw()
{
    htexScene = rsCurrent.dwBloom == BLOOM_FROM_TARGET ? GetSceneTarget() : GetFrameTexture(true);
    if (!htexScene || !CreateTargets("CShaderBloom", OSEnv.dwRTXSize / 2, OSEnv.dwRTYSize / 2))
        return;
    ClampTexture(htexScene);
    // A dwBlur of 0 gives just the bloom, 1 just the softening, and other values both, one after
    // the other. Both runs use the same targets, so the glow left behind is that of the last.
    if (rsCurrent.dwBlur != 1)
        BlurAndCombine(prgBright, prgCombine);
    if (rsCurrent.dwBlur != 0)
        BlurAndCombine(prgBasic, prgSoften);
}

void CShaderBloom::SelectProgram(tagPROGRAMINFO& program) const
{
    UseProgram(program);
    UploadMatrices();
    SetUniformInt(program.sDiffuse, 0);
    SetUniformInt(program.sDetail, 1);
    SetUniformFloat(program.fBloomThreshold, fBloomThreshold);
    SetUniformFloat(program.fBaseIntensity, fBaseIntensity);
    SetUniformFloat(program.fBaseSaturation, fBaseSaturation);
    SetUniformFloat(program.fBloomIntensity, fBloomIntensity);
    SetUniformFloat(program.fBloomSaturation, fBloomSaturation);
}

// Extracts from the scene into the glow, blurs it through the second target and back, and then
// draws scene and glow together.
void CShaderBloom::BlurAndCombine(tagPROGRAMINFO& extract, tagPROGRAMINFO& combine)
{
    tagITEXINFO& glow = *Targets[0];
    SelectProgram(extract);
    DrawInto(glow, htexScene);

    SelectProgram(prgBlur);
    BlurBothWays<BLOOM_SAMPLES>(&glow, *Targets[1], glow, fSigma, prgBlur.BlurSampleInfo);

    SelectProgram(combine);
    SetFullViewport(OSEnv.dwWidth, OSEnv.dwHeight);
    BindTexture(1, &glow);
    BindTexture(0, htexScene);
    // The scene may fill only a part of its texture, so the coordinates stop at fU and fV.
    DrawFullScreen({0, htexScene->fV, htexScene->fU, 0});
}

CShaderShadow::CShaderShadow(const tagSHADERDESC& desc) : CPostEffect(desc, SHADER_SHADOW)
{
    Create();
}

bool CShaderShadow::Create()
{
    bCreated = true;
    LoadPrecompiled(szName, dwMask | SHADERF_SFXPASS1, Tables[0]);
    LoadPrecompiled(szName, dwMask | SHADERF_SFXPASS2, Tables[1]);
    return bCreated;
}

void CShaderShadow::Draw()
{
    if (!CreateTargets("CShaderShadow", OSEnv.dwShadowRTXSize, OSEnv.dwShadowRTYSize))
        return;
    const CTableProgramScope program(Tables[0]);
    // The finished blur is in the second target; the first holds the half-done one.
    BlurBothWays<SHADOW_SAMPLES>(htexSource, *Targets[0], *Targets[1], fSigma, Tables[0].BlurSampleInfo);
}

CShaderBlur::CShaderBlur(const tagSHADERDESC& desc) : CPostEffect(desc, SHADER_BLUR)
{
    Create();
}

bool CShaderBlur::Create()
{
    bCreated = true;
    constexpr std::array<uint32_t, 4> PASS_BITS = {0, SHADERF_SFXPASS1, SHADERF_SFXPASS2, SHADERF_SFXPASS3};
    // PASS_BITS must have an entry for each table.
    for (size_t i = 0; i < Tables.size(); ++i)
        LoadPrecompiled(szName, dwMask | PASS_BITS[i], Tables[i]);
    return bCreated;
}

void CShaderBlur::Draw()
{
    // The remainder keeps any dwTable within the array.
    const tagUNIFORMTABLE& table = Tables[dwTable % Tables.size()];
    const CTableProgramScope program(table);
    SetUniformVec4v(table.vScreenCenter, vScreenCenter);
    SetUniformFloat(table.fSampleDistance, fSampleDistance);
    SetUniformFloat(table.fSampleStrength, fSampleStrength);
    SetUniformFloatArray(table.BlurSampleInfo, fOffsets);
    if (pCurCamera)
        SetUniformVec4v(table.vEyePos, pCurCamera->vEye);

    // Making a texture binds it, so all are fetched before any is bound.
    const std::array<tagITEXINFO*, 4> textures = {GetFrameTexture(false),
                                                  pBloomShader ? pBloomShader->GetTexture(1) : nullptr,
                                                  GetVirtualScreenTarget(), GetDepthTexture(false)};
    SetAlphaKill(false);
    for (uint32_t dwUnit = 0; dwUnit < textures.size(); ++dwUnit)
        BindTexture(dwUnit, textures[dwUnit]);
    DrawFullScreen();
    // These units held the virtual screen's target and the depth; unbinding them keeps later
    // drawing from sampling a texture that it writes to.
    BindTexture(3, nullptr);
    BindTexture(2, nullptr);
}
