/*
 * Builds the shader programs under different switches, draws a wall with them and compares one
 * pixel with colours worked out by hand. Rebuild sets the global switches and recreates the
 * programs; Shown then draws the wall and reads the pixel back. Fog and alpha settings are globals
 * as well and are set between the two. Further tests cover leaked GL objects and what a failed
 * build leaves behind.
 */
#include "Common/Render/Shaders/Program.h"

#include "Common/Render/Camera/Camera.h"
#include "Common/Render/Device/Fog.h"
#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Draw/MeshProgram.h"
#include "Common/Render/Draw/VertexBuffer.h"
#include "Common/Render/Lighting/Lights.h"
#include "Common/Render/Lighting/Material.h"
#include "Common/Render/Shaders/ShaderMaster.h"
#include "Common/Render/Textures/Texture.h"
#include "Tests/Support/RenderTest.h"

using testing::HasSubstr;

namespace
{
// Pointers to the globals themselves, so that a test can name a switch and Rebuild can write it. A
// switch is changed before CreateBuiltinPrograms, since the programs are built for its value.
const std::array<bool*, 7> SWITCHES = {&rsCurrent.bInstancing, &rsCurrent.bLighting,  &rsCurrent.bSpecular,     &bFog,
                                       &rsCurrent.bFresnel,    &rsCurrent.bAlphaTest, &rsCurrent.bPixelLighting};

/// A wall across the view, 100 units away and facing it, unless its normal says otherwise.
struct tagWALL
{
    // Alpha is the top byte, then blue, green and red, so 0xff0000ff is opaque red.
    uint32_t dwColor = 0xff808080;
    tagVEC3 vNormal = {0, 0, -1};
    // The way the light travels. Against the default normal, which points back along z, it falls
    // with a strength of 0.6.
    tagVEC3 vLightDirection = {0, 0.8f, 0.6f};
    bool bSkinned = false;
};

class CShaderProgramTest : public CRenderTest
{
protected:
    // Switches that are not listed are turned off, so nothing carries over from an earlier call.
    // Listing one twice does no harm.
    static void Rebuild(std::initializer_list<bool*> switchedOn)
    {
        for (bool* pSwitch : SWITCHES)
            *pSwitch = std::ranges::count(switchedOn, pSwitch) != 0;
        CreateBuiltinPrograms();
    }

    uint32_t Shown(const tagWALL& wall)
    {
        Draw([&] { DrawWall(wall); });
        return ReadPixel({100, 50});
    }

private:
    static void DrawWall(const tagWALL& wall)
    {
        struct tagVERTEX
        {
            tagVEC3 vPosition, vNormal;
            // Bones 0 and 3 are placed at x = 30 and x = -10, and 0.25 * 30 - 0.75 * 10 = 0 puts
            // the skinned wall where the plain one stands. Either bone alone would move it out of
            // the view, which spans -1 to 1.
            tagVEC4 vWeights = {0.25f, 0.75f, 0, 0};
            std::array<uint8_t, 4> bones = {0, 3, 0, 0};
        };
        // One triangle reaching to 3 covers the whole square from -1 to 1, so no inner edge
        // crosses the picture.
        const tagVERTEX vertices[] = {
            {{-1, -1, 0}, wall.vNormal}, {{3, -1, 0}, wall.vNormal}, {{-1, 3, 0}, wall.vNormal}};
        // The vertices always carry weights and bones; the attribute mask decides whether they are
        // used.
        const CVertexBufferHandle pBuffer =
            CreateVertexBuffer({.dwAttribs = VTX_ATTR_NORMAL | (wall.bSkinned ? VTX_ATTR_BLENDWEIGHT : 0),
                                .source = {vertices, sizeof(tagVERTEX), 0, offsetof(tagVERTEX, vWeights),
                                           offsetof(tagVERTEX, bones), offsetof(tagVERTEX, vNormal)},
                                .dwVertices = 3,
                                .dwIndices = 3});
        const auto placed = [](float x) { return MatrixCompose({x, 0, 100}, {}, {1, 1, 1}); };

        const CRenderStateScope state(GetOverlayState(BLEND_NONE));
        SetViewMatrix(mtxIdentity);
        SetProjectionMatrix(MatrixOrtho(-1, 1, -1, 1, -1000, 1000));
        SetVertexAttribMask(pBuffer->dwAttribs);
        SetMaterialColor(wall.dwColor);
        const CLightingScope lit(true);
        SelectMeshProgram(wall.bSkinned);
        const tagLIGHTINFO light = {
            .vDiffuse = {1, 0.5f, 0, 1}, .vSpecular = {0, 0, 1, 1}, .vDirection = wall.vLightDirection};
        UploadMainLight(&light);
        SetWorldMatrix(placed(0));
        // Only their weighted blend is in view.
        SetBoneMatrix(0, placed(30));
        SetBoneMatrix(3, placed(-10));
        BindTexture(0, nullptr);
        BindVertexBuffer(*pBuffer);
        DrawTriangles(*pBuffer, 0, 3);
        // Goes back to the unskinned program, so that later drawing does not inherit the skinned
        // one.
        SelectMeshProgram(false);
    }
};
} // namespace

TEST_F(CShaderProgramTest, EveryCombinationOfSwitchesBuildsAndReplacesTheOldPrograms)
{
    // Seven switches give 128 combinations, with bit i of dwBits setting switch i.
    for (uint32_t dwBits = 0; dwBits < 1u << SWITCHES.size(); ++dwBits)
    {
        for (size_t i = 0; i < SWITCHES.size(); ++i)
            *SWITCHES[i] = dwBits >> i & 1;
        CreateBuiltinPrograms();
        ASSERT_TRUE(prgBasic.dwProgram && prgSkinning.dwProgram && prgTerrain.dwProgram && prgSprite.dwProgram)
            << ReadLog();
    }
    EXPECT_THAT(ReadLog(), testing::Not(HasSubstr("error!")));
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});

    int iAlive = 0;
    // Four programs with two stages each are 12 objects a round and 1536 over all rounds. If old
    // ones survived, they would be counted here, as long as the driver hands out names from 1
    // upwards.
    for (GLuint dwName = 1; dwName < 5000; ++dwName)
        iAlive += glIsProgram(dwName) + glIsShader(dwName);
    EXPECT_EQ(iAlive, 8 * 3) << "four built-in and four bloom programs, each with two stages";
}

TEST_F(CShaderProgramTest, LightFallsAlikePerVertexPerPixelSkinnedAndInstanced)
{
    Rebuild({});
    EXPECT_THAT(Shown({}), IsColor(0xff808080));

    // Half grey, times a quarter of ambient light and 0.6 of the light's colour.
    constexpr uint32_t LIT = 0xff20466d;
    // Red is 128 * (0.25 + 0.6) = 109 or 6d, green, which the light has at half, 128 * (0.25 +
    // 0.3) = 70 or 46, and blue 128 * 0.25 = 32 or 20. The first round names bLighting twice and
    // so tests lighting per vertex.
    for (bool* pExtra : {&rsCurrent.bLighting, &rsCurrent.bPixelLighting, &rsCurrent.bInstancing})
    {
        Rebuild({&rsCurrent.bLighting, pExtra});
        EXPECT_THAT(Shown({}), IsColor(LIT));
        EXPECT_THAT(Shown({.bSkinned = true}), IsColor(LIT));
    }
}

TEST_F(CShaderProgramTest, HighlightsFaceTheLightAndTheRimFacesSideways)
{
    // A black wall reflects no diffuse or ambient light, which leaves the highlight or the rim
    // alone in the picture. The light's specular colour is pure blue, hence the blue highlight.
    const tagWALL facing = {.dwColor = 0xff000000, .vLightDirection = {0, 0, 1}};
    const tagWALL sideways = {.dwColor = 0xff000000, .vNormal = {1, 0, 0}, .vLightDirection = {0, 0, 1}};
    for (bool* pStage : {&rsCurrent.bLighting, &rsCurrent.bPixelLighting})
    {
        Rebuild({&rsCurrent.bLighting, pStage, &rsCurrent.bSpecular});
        EXPECT_THAT(Shown(facing), IsColor(0xffff0000));
        EXPECT_THAT(Shown(sideways), IsColor(0xff000000));
        Rebuild({&rsCurrent.bLighting, pStage, &rsCurrent.bFresnel});
        EXPECT_THAT(Shown(facing), IsColor(0xff000000));
        EXPECT_GT(Shown(sideways) & 0xff, 200u);
    }
}

TEST_F(CShaderProgramTest, FogTintsAndTheAlphaTestDiscards)
{
    Rebuild({&bFog});
    pCurCamera->fFar = 400;
    fFogStart = 0;
    dwFogColor = 0xff00ff00;
    // At 100 of 400 units a quarter is fog: red drops to 255 * 0.75 = 191 or bf, and green rises
    // to 255 * 0.25 = 64 or 40.
    EXPECT_THAT(Shown({.dwColor = 0xff0000ff}), IsColor(0xff0040bf));

    Rebuild({&rsCurrent.bAlphaTest});
    SetFog(false);
    rsCurrent.dwAlphaRef = 0x80;
    RefreshAlphaRef();
    // An alpha of 0x70 is below the reference 0x80, so the background stays black. 0x90 passes and
    // shows in full strength, because the wall is drawn without blending.
    EXPECT_THAT(Shown({.dwColor = 0x700000ff, .bSkinned = true}), IsColor(0xff000000));
    EXPECT_THAT(Shown({.dwColor = 0x900000ff, .bSkinned = true}), IsColor(0xff0000ff));
}

TEST_F(CShaderProgramTest, FogThatEndsWhereItStartsComesInAStepThere)
{
    Rebuild({&bFog});
    pCurCamera->fFar = 400;
    dwFogColor = 0xff00ff00;
    // The wall is 100 units away.
    for (const auto& [fStep, dwShown] : {std::pair(0.2f, 0xff00ff00u), {0.3f, 0xff0000ffu}})
    {
        // Both are fractions of the far distance: 0.2 * 400 = 80 lies before the wall, which is
        // fogged completely, and 0.3 * 400 = 120 lies behind it.
        fFogStart = fFogEnd = fStep;
        EXPECT_THAT(Shown({.dwColor = 0xff0000ff}), IsColor(dwShown)) << fStep;
        // Start and end are equal, so dividing by their distance would give an infinity or NaN.
        // The pixel could still look right by luck, which is why the uniform is checked as well.
        const tagVEC4 vFogData = ReadUniform<tagVEC4>(prgBasic, prgBasic.vFogData);
        EXPECT_TRUE(std::ranges::all_of(std::array{vFogData.x, vFogData.y, vFogData.z, vFogData.w}, [](float f) {
            return std::isfinite(f);
        })) << fStep;
    }
}

TEST_F(CShaderProgramTest, FailuresAreLoggedAndLeaveNoProgram)
{
    WriteTestFile("Vertex.gl", "varying float oOther; void main() { gl_Position = vec4(0.0); }");
    // Compiles only where SCALE is defined. Unfed.gl compiles by itself but reads a varying that
    // Vertex.gl does not write, so it fails at linking.
    WriteTestFile("Plain.gl", "uniform mediump vec4 vFogColor; void main() { gl_FragColor = vFogColor * SCALE; }");
    WriteTestFile("Unfed.gl", "varying mediump vec4 oColor; void main() { gl_FragColor = oColor; }");
    const std::pair<const char*, const char*> cases[] = {
        {"Missing.gl", "Shader error!\\s+Missing.gl\\s+Could NOT load file!"},
        {"Plain.gl", "Shader error!\\s+Plain.gl\\s+#define OTHER\\s.*SCALE"},
        {"Unfed.gl", "Program error!\\s+Vertex.gl\\s+Unfed.gl\\s+#define OTHER\\s.*oColor"},
    };
    tagPROGRAMINFO program;
    for (const auto& [szPath, szMessage] : cases)
    {
        // Fills the same table with a working program first. The checks after the failed build
        // then prove that the old handle and locations were cleared.
        ASSERT_TRUE(CShaderMaster::BuildProgram(program, "Vertex.gl", "Plain.gl", "#define SCALE 2.0"));
        EXPECT_NE(program.vFogColor, NO_UNIFORM);
        EXPECT_EQ(program.mMain, NO_UNIFORM);

        EXPECT_FALSE(CShaderMaster::BuildProgram(program, "Vertex.gl", szPath, "#define OTHER"));
        EXPECT_EQ(program.dwProgram, 0u);
        EXPECT_EQ(program.vFogColor, NO_UNIFORM);
        EXPECT_THAT(ReadLog(), testing::ContainsRegex(szMessage));
    }

    std::filesystem::remove("Data/Shaders/TerrainVS.gl");
    CreateBuiltinPrograms();
    // A missing stage costs only the program that needs it; the sprite program is still there.
    EXPECT_EQ(prgTerrain.dwProgram, 0u);
    EXPECT_NE(prgSprite.dwProgram, 0u);
}
