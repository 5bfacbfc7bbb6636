/*
 * Builds the table of debug rows, each an id with one function that makes its caption and one that
 * carries out a pick. The small builders turn a variable into a switch, a choice or a counter, and
 * the rows refer to the live engine settings instead of holding copies. The table is made anew on
 * each request, and rows marked as unlisted stay in it so that they can still be found by id.
 */
#include "Common/Interface/DebugMenu/DebugRows.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Input/Input.h"
#include "Common/Core/Memory/Memory.h"
#include "Common/Render/Camera/Camera.h"
#include "Common/Render/Device/Fog.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Frame/StatsOverlay.h"
#include "Common/Render/Lighting/Lights.h"
#include "Common/Render/Renderer.h"
#include "Common/Render/Shaders/Program.h"
#include "Common/Render/Targets/Bloom.h"
#include "Common/Render/Textures/Texture.h"
#include "Common/Scene/SceneSettings.h"

namespace
{
constexpr uint32_t SFLAGS_SHIFT = 30;

void Nothing() {}

/// From 0 to the last value, and around.
uint32_t Stepped(uint32_t dwValue, uint32_t dwLast, bool bBack)
{
    // With a last value of 2, forward goes 0, 1, 2, 0 and back goes 0, 2, 1, 0. A value already
    // out of range, say 7, comes back into it: to 2 going back, to 0 going forward.
    if (bBack)
        return dwValue == 0 || dwValue > dwLast ? dwLast : dwValue - 1;
    return dwValue >= dwLast ? 0 : dwValue + 1;
}

tagDEBUGROW Action(uint32_t dwId, const char* szCaption, PFNFRAME pfnAction)
{
    // The caption is kept as a pointer, so it must outlive the row; string literals do.
    return {dwId, [=] { return szCaption; }, [=](bool) { pfnAction(); }};
}

/// A value that is either of two.
template <typename T>
tagDEBUGROW Choice(uint32_t dwId, const char* szOn, const char* szOff, T& value, T on, T off, PFNFRAME pfnApply)
{
    // The variable is captured by reference and must outlive the row. Anything other than `off`
    // counts as on: if the two values are 4 and 0, a 2 shows the "on" caption and the next pick
    // makes it 0.
    return {dwId, [=, &value] { return value == off ? szOff : szOn; },
            [=, &value](bool) {
                value = value == off ? on : off;
                pfnApply();
            }};
}

// `pfnApply` runs after the value has changed, so it can read the new one. Settings that need no
// further work use `Nothing`.
tagDEBUGROW Switch(uint32_t dwId, const char* szOn, const char* szOff, bool& bValue, PFNFRAME pfnApply = Nothing)
{
    return Choice(dwId, szOn, szOff, bValue, true, false, pfnApply);
}

tagDEBUGROW Counter(uint32_t dwId, const char* szName, uint32_t& dwValue, uint32_t dwLast, PFNFRAME pfnApply = Nothing)
{
    return {dwId, [=, &dwValue] { return CDebugCaption::Formatted("%s: %d", szName, dwValue); },
            [=, &dwValue](bool bBack) {
                // The last value is included, so a counter up to 2 has three settings.
                dwValue = Stepped(dwValue, dwLast, bBack);
                pfnApply();
            }};
}

tagDEBUGROW HexCounter(uint32_t dwId, const char* szName, uint32_t& dwValue, uint32_t dwLast,
                       PFNFRAME pfnApply = Nothing)
{
    tagDEBUGROW row = Counter(dwId, szName, dwValue, dwLast, pfnApply);
    // Only the caption is replaced; stepping stays that of `Counter`.
    row.caption = [=, &dwValue] { return CDebugCaption::Formatted("%s: 0x%08x", szName, dwValue); };
    return row;
}

tagDEBUGROW ListedIf(bool bListed, tagDEBUGROW row)
{
    row.bListed = bListed;
    return row;
}

CDebugCaption GetTextureCaption()
{
    // The number counts from 1, since 0 means no texture: 5 shows the texture at index 4. The test
    // for 0 keeps the subtraction from wrapping around.
    const CPath szName = OSEnv.dwShowTex == 0 ? "" : GetTextureName(GetTextureAt(OSEnv.dwShowTex - 1));
    return CDebugCaption::Formatted("Texture: %d\n%s", OSEnv.dwShowTex, szName.CStr());
}

void StepTexture(bool bBack)
{
    // The texture count itself is the last value, which stands for index count - 1. With no
    // textures the number stays at 0.
    OSEnv.dwShowTex = Stepped(OSEnv.dwShowTex, GetTextureCount(), bBack);
}

/// Counts in the top two bits.
void StepSFlags(bool bBack)
{
    constexpr uint32_t STEP = 1u << SFLAGS_SHIFT;
    // Unsigned arithmetic wraps, so the two bits run around and the lower 30 are untouched:
    // 0xC0000005 plus 0x40000000 gives 0x00000005, and a step back from there gives 0xC0000005
    // again.
    rsCurrent.dwSFlags += bBack ? -STEP : STEP;
}

void ApplyLighting()
{
    // The lighting is reset to the new setting first, then the programs are built again.
    ResetLighting(rsCurrent.bLighting);
    CreateBuiltinPrograms();
}

std::vector<tagDEBUGROW> GetListedRows()
{
    // The rows bind references through `pCameraMgr` and `pInput`, so both must exist when the
    // table is built, and a row must not be kept beyond them. Ids must not repeat here or in
    // `GetUnlistedRows`, because the look-up stops at the first match.
    tagRENDERSTATE& rs = rsCurrent;
    return {
        Counter(176, "Show Info", OSEnv.dwShowInfo, SHOW_INFO_LARGE_TEXTURE),
        Switch(96, "Sync On", "Sync Off", OSEnv.bSync, [] { SetSwapInterval(OSEnv.bSync ? 2 : 1); }),
        Switch(192, "Debug On", "Debug Off", OSEnv.bDebug),
        {177, GetTextureCaption, StepTexture},
        Switch(16, "Lighting On", "Lighting Off", rs.bLighting, ApplyLighting),
        Switch(18, "Pixel Lighting", "Vertex Lighting", rs.bPixelLighting, CreateBuiltinPrograms),
        Switch(19, "Specular On", "Specular Off", rs.bSpecular, CreateBuiltinPrograms),
        Switch(20, "Fresnel On", "Fresnel Off", rs.bFresnel, CreateBuiltinPrograms),
        Switch(22, "Alpha Test On", "Alpha Test Off", rs.bAlphaTest, CreateBuiltinPrograms),
        Switch(8, "Texture On", "Texture Off", rs.bTexture),
        Switch(12, "Compressed Only On", "Compressed Only Off", rs.bCompressedOnly),
        Switch(24, "Fog On", "Fog Off", bFog, CreateBuiltinPrograms),
        Counter(32, "Bloom", rs.dwBloom, BLOOM_FROM_TARGET),
        ListedIf(HasCaps(RCAPS_FBO_MSAA),
                 Choice(34, "Multisample On", "Multisample Off", rs.dwSamples, MULTISAMPLE_COUNT, 0u, Nothing)),
        Counter(40, "Blur", rs.dwBlur, 4),
        Switch(95, "Camera Mode", "Actor Mode", pCameraMgr->bFreeCamera),
        HexCounter(162, "Pad Mode", pInput->Pad.dwPadFlags, 3),
        Switch(152, "CCD Optimize On", "CCD Optimize Off", bUseCCD),
        Action(202, "Reload Shaders", CreateBuiltinPrograms),
        Action(184, "Dump Textures", [] { DumpTextures(true); }),
        Action(204, "Dump Memory", DumpMemStats),
        Action(DEBUG_ROW_EXIT, "Exit Menu", Nothing),
    };
}

std::vector<tagDEBUGROW> GetUnlistedRows()
{
    // These rows have no place in the engine's own part of the menu, but `DoDebugMenuItem` carries
    // them out for an item that has the same id, such as one the game has added.
    tagRENDERSTATE& rs = rsCurrent;
    std::vector<tagDEBUGROW> rows = {
        Switch(2, "AA On", "AA Off", rs.bAntialias, [] { SetAntialiasing(rsCurrent.bAntialias); }),
        Counter(48, "Mirrors", rs.dwMirrors, 2),
        Counter(56, "Refractions", rs.dwRefractions, 2),
        Switch(68, "PSM On", "PSM Off", rs.bPSM),
        {70, [] { return CDebugCaption::Formatted("S-Flags: %08x", rsCurrent.dwSFlags); }, StepSFlags},
        Counter(72, "Particles", rs.dwParticles, 3),
        Counter(84, "Decals", rs.dwDecals, 2),
        Switch(86, "Lightmaps On", "Lightmaps Off", rs.bLightmaps),
        Counter(88, "Normal Maps", rs.dwNormalMaps, 2),
        Counter(89, "Specular Maps", rs.dwSpecularMaps, 2),
        Counter(90, "Env Maps", rs.dwEnvMaps, 2),
        Switch(92, "Instancing On", "Instancing Off", rs.bInstancing, CreateBuiltinPrograms),
        Switch(94, "Reduced View", "Normal View", rs.bReducedView),
        HexCounter(97, "Render", rs.dwRenderMode, 15, [] { rsCurrent.dwRenderModeFrame = OSEnv.dwFrames; }),
    };
    // Where anisotropy is not available the row is left out altogether, so a pick of id 200 does
    // nothing.
    if (OSEnv.bAnisotropy)
    {
        rows.push_back(Choice(200, "Anisotropy On", "Anisotropy Off", OSEnv.dwAnisotropy, ANISOTROPY_HIGHEST, 1u,
                              [] { SetAnisotropyAll(OSEnv.dwAnisotropy); }));
    }
    return rows;
}
} // namespace

std::vector<tagDEBUGROW> GetDebugRows()
{
    // The listed rows come first and keep their order, which is the order in the menu. The flag is
    // cleared on the others here, so a new unlisted row needs no mark of its own.
    std::vector<tagDEBUGROW> rows = GetListedRows();
    for (tagDEBUGROW& row : GetUnlistedRows())
        rows.push_back(ListedIf(false, std::move(row)));
    return rows;
}
