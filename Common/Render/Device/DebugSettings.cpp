/*
 * Carries the wireframe, texture and fog settings between the renderer and a scene's ini. The fog
 * goes into one line, four settings and then four colour channels, which `ReadFog` takes back in
 * the same order, so the writer and the reader must change together.
 */
#include "Common/Render/Device/DebugSettings.h"

#include "Common/Core/Files/IniFile.h"
#include "Common/Core/Strings/Scanner.h"
#include "Common/Render/Device/Fog.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Device/Viewport.h"

namespace
{
constexpr std::string_view ENGINE_SECTION = "Engine";
// Lowest byte first: the colour 0xff102030 is written as 48 32 16 255.
constexpr uint32_t CHANNEL_SHIFTS[] = {0, 8, 16, 24};

void ReadFog(CScanner value)
{
    value.Read(bFog).Read(fFogStart).Read(fFogEnd).Read(fFogDensity);
    // A channel missing from the line keeps its present byte, and a number above 255 loses its
    // higher bits.
    for (const uint32_t dwShift : CHANNEL_SHIFTS)
        if (uint32_t dwChannel = 0; value.Read(dwChannel))
            dwFogColor = (dwFogColor & ~(0xffu << dwShift)) | (dwChannel & 0xff) << dwShift;
    SetFog(bFog);
}
} // namespace

void SaveEngineDebugSettings(CIniFile& sceneIni)
{
    sceneIni.SetInt(ENGINE_SECTION, "Wireframe", rsCurrent.bWireframe);
    sceneIni.SetInt(ENGINE_SECTION, "Texture", rsCurrent.bTexture);

    auto szFog = CText<256>::Formatted("%d %.4f %.4f %.4f", bFog, fFogStart, fFogEnd, fFogDensity);
    for (const uint32_t dwShift : CHANNEL_SHIFTS)
        szFog.Format("%s %d", szFog.CStr(), dwFogColor >> dwShift & 0xff);
    sceneIni.SetString(ENGINE_SECTION, "Fog", szFog.View());
}

void LoadEngineDebugSettings(const CIniFile& sceneIni)
{
    rsCurrent.bWireframe = sceneIni.GetInt(ENGINE_SECTION, "Wireframe", 0) != 0;
    tagRENDERSTATE state = GetRenderState();
    state.bTexture = sceneIni.GetInt(ENGINE_SECTION, "Texture", 1) != 0;
    SetRenderState(state);

    // Without this key the fog stays as it was, whereas a missing "Wireframe" means off and a
    // missing "Texture" means on.
    if (const std::string_view fog = sceneIni.GetValue(ENGINE_SECTION, "Fog"); !fog.empty())
        ReadFog(CScanner(fog));
    SetScreenViewportTerms();
}
