/*
 * Loads a sky from small solid-coloured files and checks what it draws by day and night, when it
 * turns, and which water textures it finds. LoadSky writes the files and scene settings before it
 * calls CSky::Load, and DrawSky renders one frame and checks that the projection and render state
 * come back unchanged. The tests tell dome, sun and moon apart by their blue, red and green.
 */
#include "Common/Scene/Sky/Sky.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/IniFile.h"
#include "Common/Render/Camera/Camera.h"
#include "Common/Render/Device/RenderState.h"
#include "Tests/Support/ModelTest.h"

namespace
{
class CSkyTest : public CModelTest
{
protected:
    void LoadSky(int32_t iSun)
    {
        WriteSolidPng("Data/Sky/Msh/Tex/blue.png", TEST_BLUE);
        WriteSolidPng("Data/Res/Tex/sun.png", TEST_RED);
        WriteSolidPng("Data/Res/Tex/moon.png", TEST_GREEN);
        WriteModelFile("Data/Sky/Msh/dome.m2s", {.materials = {{.texture = "blue"}},
                                                 .nodes = {MakeBox({-0.2f, -0.2f, -0.2f}, {0.2f, 0.2f, 0.2f})}});
        pSceneIni->SetString("Globals", "Sky", "dome.m2s");
        pSceneIni->SetInt("Globals", "Sun", iSun);
        pSky->Load();
    }

    void DrawSky()
    {
        Draw([] {
            pCameraMgr->Apply();
            const tagRENDERSTATE before = rsCurrent;
            const tagMATRIX mtxBefore = mtxProjection;
            pSky->Render();
            EXPECT_EQ(mtxProjection, mtxBefore);
            EXPECT_EQ(std::tuple(rsCurrent.dwBlend, rsCurrent.bDepthTest, rsCurrent.dwCullFace),
                      std::tuple(before.dwBlend, before.bDepthTest, before.dwCullFace));
        });
    }
};
} // namespace

TEST_F(CSkyTest, ByDayTheSunAddsToTheDomeWhichTurnsOnlyInPlay)
{
    LoadSky(1);
    pSky->pSun->fWidth = pSky->pSun->fHeight = 20;
    DrawSky();
    // Red and blue together show that the sun is added to the dome instead of covering it.
    EXPECT_THAT(ReadPixel({100, 50}), IsColor(TEST_RED | TEST_BLUE));
    EXPECT_THAT(ReadPixel({10, 10}), IsColor(TEST_BLUE));
    EXPECT_EQ(fSkyAngle, 0);

    OSEnv.dwState = GAME_STATE_PLAY;
    DrawSky();
    pCameraMgr->bFreeCamera = true;
    DrawSky();
    // Of three draws only the second turns the sky by 0.001: the first is outside play, the third
    // has the free camera on.
    EXPECT_FLOAT_EQ(fSkyAngle, 0.001f);
}

TEST_F(CSkyTest, ByNightThereIsOnlyTheMoon)
{
    LoadSky(0);
    pSky->pMoon->vPos = {0, -10000, 100000, 1};
    DrawSky();
    EXPECT_THAT(ReadPixel({100, 50}), IsColor(TEST_GREEN));
    // The dome was loaded too, but at night the sky around the moon stays black.
    EXPECT_THAT(ReadPixel({10, 10}), IsColor(COLOR_BLACK));
}

TEST_F(CSkyTest, WaterPrefersTheScenesOwnFramesAndReloadingLeaksNothing)
{
    const uint32_t dwTextures = GetTextureCount();
    LoadSky(1);
    EXPECT_EQ(pSky->nWater, 1u);

    for (const char* szPath : {"Level/Gfx/Tex/water01.png", "Data/Res/Tex/water01.png", "Data/Res/Tex/water04.png"})
        WriteSolidPng(szPath, TEST_BLUE);
    pSceneIni->SetString("Globals", "DataDir", "level/");
    LoadSky(0);
    // Frames 01 and 04 count although 02 and 03 are absent, and 01 counts once although both
    // folders have it. Frame 04 keeps its own slot, 3.
    EXPECT_EQ(pSky->nWater, 2u);
    EXPECT_THAT(std::string(GetTextureName(pSky->htexWater[0].get())), testing::StartsWith("level/"));
    EXPECT_NE(pSky->htexWater[3], nullptr);
    EXPECT_EQ(llActors.nCount, 2);

    // The new sky is built before the old one is destroyed, so the counts match only if
    // construction loads nothing and destruction releases everything.
    pSky = std::make_unique<CSky>();
    EXPECT_EQ(GetTextureCount(), dwTextures);
    EXPECT_EQ(llActors.nCount, 0);
}
