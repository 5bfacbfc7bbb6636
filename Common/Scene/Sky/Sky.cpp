/*
 * Draws a glowing sky around the current camera: by day a turning mesh and the sun, by night the
 * moon alone. Load picks day or night and creates just one of the two sprites, and Render follows
 * that choice. Render swaps in a camera with its own far plane and undoes its changes through
 * scope objects. The turn of the mesh lives in a global, which Load and Unload leave as it is.
 */
#include "Common/Scene/Sky/Sky.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/IniFile.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Maths/Color.h"
#include "Common/Core/Maths/Random.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Render/Camera/Camera.h"
#include "Common/Render/Device/Fog.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Lighting/Lights.h"
#include "Common/Scene/Actor/Actor.h"
#include "Common/Scene/SceneSettings.h"

#include <algorithm>

std::unique_ptr<CSky> pSky;
float fSkyAngle = 0;

namespace
{
constexpr std::string_view SECTION = "Globals";
constexpr float DEFAULT_SCROLL_SPEED = 0.001f;
constexpr float MOON_SIZE = 18000;
constexpr int32_t SUN_BY_CHANCE = 2;
constexpr uint32_t SUN_PERCENT = 75;

CPath GetSetting(std::string_view key, std::string_view fallback = {})
{
    CPath szValue;
    pSceneIni->GetString(SECTION, key, fallback, szValue.Buffer());
    return szValue;
}

std::unique_ptr<CActor> LoadMesh(std::string_view key)
{
    return std::make_unique<CActor>(JoinPath("data/sky/msh/", GetSetting(key)));
}

void UseCamera(const tagCAMERA& camera)
{
    *pCurCamera = camera;
    pCameraMgr->Apply();
    SetFog(bFog);
}
} // namespace

CSky::CSky() : fScrollSpeed(DEFAULT_SCROLL_SPEED) {}

CSky::~CSky() = default;

bool CSky::Load()
{
    Unload();
    pSpace = LoadMesh("Space");
    pSkyMesh = LoadMesh("Sky");
    const int32_t iSun = pSceneIni->GetInt(SECTION, "Sun", 1);
    // A setting of 2 draws lots: remainders 0 to 74 give the sun, 75 to 99 the moon. Otherwise 0
    // means the moon and other values the sun.
    bSun = iSun == SUN_BY_CHANCE ? Rand() % 100 < SUN_PERCENT : iSun != 0;
    bScrolling = pSceneIni->GetInt(SECTION, "ScrollingSky", 1) != 0;
    fScrollSpeed = DEFAULT_SCROLL_SPEED;

    if (bSun)
        pSun = std::make_unique<CSprite>("data/res/tex/sun.tga", 1, 1, TEXF_ALPHA_PASS);
    else
        pMoon = std::make_unique<CSprite>("data/res/tex/moon.tga", 1, 1, TEXF_ALPHA_PASS);
    LoadWater();
    return true;
}

void CSky::LoadWater()
{
    const CPath szDataDir = GetSetting("DataDir", "data/man/00training/");
    for (uint32_t i = 0; i < MAX_WATER_TEXTURES; ++i)
    {
        // File names count from 1, so slot 0 is water01.tga and slot 31 is water32.tga. The
        // scene's own directory is tried before the shared one.
        const auto szName = CPath::Formatted("water%02u.tga", i + 1);
        htexWater[i] = LoadTexture(JoinPath(szDataDir, "gfx/tex/", szName));
        if (!htexWater[i])
            htexWater[i] = LoadTexture(JoinPath("data/res/tex/", szName));
    }
    const auto isLoaded = [](const CTextureHandle& htex) { return htex != nullptr; };
    nWater = std::max<uint32_t>(std::ranges::count_if(htexWater, isLoaded), 1);
}

void CSky::UnloadWater()
{
    htexWater = {};
    nWater = 1;
}

void CSky::Unload()
{
    pSpace.reset();
    pSkyMesh.reset();
    pSun.reset();
    pMoon.reset();
    UnloadWater();
}

bool CSky::Holds(const CActor& actor) const
{
    return &actor == pSpace.get() || &actor == pSkyMesh.get();
}

void CSky::Render()
{
    tagCAMERA farCamera = *pCurCamera;
    // RenderBillboard drops a quad whose depth is not below 1, so a sun or moon beyond the far
    // plane would vanish.
    farCamera.fFar = fSkyFar;
    // Declared before the other scopes, so it runs last; it holds a copy taken before the camera
    // is replaced.
    const CScopeExit restoreCamera([saved = *pCurCamera] { UseCamera(saved); });
    UseCamera(farCamera);

    tagRENDERSTATE glow = GetRenderState();
    glow.dwBlend = BLEND_ADD;
    glow.bDepthTest = false;
    glow.bDepthWrite = false;
    glow.dwCullFace = 0;
    const CRenderStateScope state(glow);
    const CLightingScope unlit(false);
    if (bSun)
        RenderDay();
    else
        RenderNight();
}

void CSky::RenderDay()
{
    if (pSkyMesh)
    {
        pSkyMesh->fScale = fSkyScale * 4;
        pSkyMesh->vRot.y = fSkyAngle;
        // Centred on the eye at each draw, so the viewer never gets nearer to it.
        pSkyMesh->vPos = pCurCamera->vEye;
        pSkyMesh->Render(COLOR_WHITE, CALLF_NO_BOUNDS | CALLF_NO_SECOND_CULL | CALLF_NO_LIGHT_SORT);
        // The angle advances after the draw, and only in play. At 0.001 a reference frame, a full
        // turn takes about 6283 of them; fmod keeps the angle within one turn.
        if (OSEnv.dwState == GAME_STATE_PLAY && !pCameraMgr->bFreeCamera && bScrolling)
            fSkyAngle = std::fmod(fSkyAngle + fScrollSpeed * OSEnv.fFI, 2 * PI);
    }
    if (pSun)
        pSun->RenderBillboard(COLOR_WHITE);
}

void CSky::RenderNight() const
{
    if (!pMoon)
        return;
    pMoon->fWidth = pMoon->fHeight = MOON_SIZE;
    pMoon->RenderBillboard(COLOR_WHITE);
}

void ApplySkyLight()
{
    // The direction points down, about (-0.41, -0.82, -0.41) once normalized.
    const tagLIGHTINFO light = {.iType = LIGHT_DIRECTIONAL,
                                .vDiffuse = {1, 1, 1, 1},
                                .vSpecular = {1, 1, 1, 1},
                                .vAmbient = {0.25f, 0.25f, 0.25f, 0.25f},
                                .vDirection = Vec3Normalized({-125, -250, -125})};
    UploadMainLight(&light);
}
