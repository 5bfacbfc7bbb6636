/*
 * Covers the shader master from feature masks and blur weights to lookup, library build, passes,
 * uploads, post effects and the external tool. Shaders are created in the shared pShaderMaster,
 * whose lists already hold entries from the fixture, so counts are taken as differences where
 * those matter. Several tests also check that the basic program is current again afterwards, since
 * later drawing relies on it.
 */
#include "Common/Render/Shaders/ShaderMaster.h"

#include "Common/Core/Files/XFile.h"
#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Draw/View2D.h"
#include "Common/Render/Lighting/Shading.h"
#include "Common/Render/Shaders/PostEffects.h"
#include "Tests/Support/RenderTest.h"

using testing::HasSubstr;

using CShaderMasterTest = CRenderTest;

TEST(ShaderFeatures, AreWrittenFromTheStageDown)
{
    constexpr uint32_t MASK = SHADERF_PS | SHADERF_LIGHTMAP | SHADERF_DETAILMAP;
    // The names follow a fixed order, not the order in which the mask was put together.
    EXPECT_EQ(GetShaderFeatureNames(MASK), "SHADERF_PS | SHADERF_DETAILMAP | SHADERF_LIGHTMAP");
    EXPECT_EQ(CShaderMaster::GetDefines(SHADERF_PS | SHADERF_SFXPASS1), "#define _PS\r\n#define _SFXPASS1\r\n\r\n\r\n");
    EXPECT_EQ(GetShaderFeatureNames(0), "");
    // Pins the hash to a known bucket. A mask of 0 does not land in bucket 0.
    EXPECT_EQ(CShaderMaster::HashMask(0) % CShaderMaster::HASH_BUCKETS, 3973u);
    // The new count replaces the old light flag, and 9 is cut down to 5.
    EXPECT_EQ(CShaderMaster::WithLightCount(SHADERF_PS | SHADERF_LIGHT1, 9), SHADERF_PS | SHADERF_LIGHT5);
}

TEST(BlurSamples, StraddleTexelsAndAddUpToOne)
{
    std::array<tagVEC4, 5> samples;
    ComputeBlurSamples(samples, 1, {0.5f, 0});
    // With a step of 0.5 the offsets are 1.5 and 3.5 texels, halfway between two texels, so one
    // filtered read blends both. The weights are the Gaussian at 0, 1 and 2 for a spread of 1,
    // scaled to a sum of 1: 0.40262 + 2 * (0.24420 + 0.05449).
    const std::pair<float, float> expected[] = {
        {0, 0.40262f}, {0.75f, 0.24420f}, {-0.75f, 0.24420f}, {1.75f, 0.05449f}, {-1.75f, 0.05449f}};
    for (size_t i = 0; i < samples.size(); ++i)
    {
        EXPECT_EQ(samples[i].x, expected[i].first);
        EXPECT_NEAR(samples[i].z, expected[i].second, 1e-5);
    }
}

TEST_F(CShaderMasterTest, FindsTheNewestShaderOfAMaskUntilItIsDeleted)
{
    constexpr uint32_t MASK = SHADERF_VS | SHADERF_SKINNING;
    CShader* pOld = pShaderMaster->CreateShader(SHADER_BASE, MASK | SHADERF_SHADOW, "Old");
    CShader* pNew = pShaderMaster->CreateShader(SHADER_BASE, MASK, "New");
    // Neither the extra normal map here nor the shadow flag of the old shader prevents a match at
    // this point, so both shaders qualify and the newer one wins.
    EXPECT_EQ(pShaderMaster->FindShader(MASK | SHADERF_NORMALMAP), pNew);
    EXPECT_EQ(pShaderMaster->FindShaderByName(MASK, "Old"), pOld);
    pShaderMaster->DeleteShader(pNew);
    EXPECT_EQ(pShaderMaster->FindShader(MASK), pOld);

    rsCurrent.dwShadowMode = 2;
    pShaderMaster->RebuildShaders(SHADERF_SKINNING | SHADERF_SHADOW);
    // After the rebuild in shadow mode 2 the shadow flag counts: the old shader answers to
    // SHADERF_SHADOW2 and no longer to the bare mask.
    EXPECT_EQ(pShaderMaster->FindShader(MASK | SHADERF_SHADOW2), pOld);
    // Taken before the lookup, because a mask without a match makes FindShader try to load one.
    // The failed attempt must leave no entry behind.
    const int32_t nBefore = pShaderMaster->llShaders.nCount;
    EXPECT_EQ(pShaderMaster->FindShader(MASK), nullptr);
    EXPECT_THAT(ReadLog(), HasSubstr("Could NOT load shader BasicVS.vpo (SHADERF_VS | SHADERF_SKINNING)!"));
    EXPECT_EQ(pShaderMaster->llShaders.nCount, nBefore);
    EXPECT_EQ(pShaderMaster->llVertexShaders.nCount, 1);
}

TEST_F(CShaderMasterTest, TheFullLibraryHasEveryCombinationAndTheListedShaders)
{
    const int32_t nBefore = pShaderMaster->llShaders.nCount;
    pShaderMaster->bFullLibrary = true;
    pShaderMaster->Ini.Parse("[Shaders]\r\nWater.VPO 10400000\r\nNotes.txt 40000001\r\n");
    EXPECT_TRUE(pShaderMaster->BuildLibrary());
    EXPECT_THAT(ReadLog(), HasSubstr("Building shader library (1096 entries)..."));
    // Counts only what the build added, one fewer than the number of entries announced in the log.
    EXPECT_EQ(pShaderMaster->llShaders.nCount - nBefore, 1095);
    EXPECT_EQ(pShaderMaster->llVertexShaders.nCount, 69);
}

TEST_F(CShaderMasterTest, EveryKindRunsItsPassesAndLeavesTheStateAsItWas)
{
    for (const uint32_t dwType :
         {SHADER_BASE, SHADER_FRAGMENT, SHADER_SHADOW, SHADER_BLOOM, SHADER_BLUR, SHADER_TOON, SHADER_PIPELINE})
    {
        SCOPED_TRACE(dwType);
        CShader* pShader = pShaderMaster->CreateShader(dwType, SHADERF_PS, "Effect");
        pShaderMaster->SelectShader(pShader);
        int iDraws = 0;
        Draw([&] {
            pShaderMaster->RunPasses([&] { ++iDraws; });
            EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST) && glIsEnabled(GL_CULL_FACE) && glIsEnabled(GL_BLEND));
            EXPECT_EQ(pCurProgram, &prgBasic);
            EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
        });
        // Post effects run their passes without calling back for the geometry; the other kinds
        // draw it once.
        EXPECT_EQ(iDraws, dynamic_cast<CPostEffect*>(pShader) ? 0 : 1);
        pShaderMaster->DeleteShader(pShader);
        // Deleting the selected shader makes the head of the list the current one, so no pointer
        // to the deleted shader stays selected.
        EXPECT_EQ(pShaderMaster->GetShader(), pShaderMaster->llShaders.pHead);
    }
}

TEST_F(CShaderMasterTest, UploadsReachTheProgramOfTheirTable)
{
    WriteTestFile("VS.gl", "uniform mat4 mMain; void main() { gl_Position = mMain[0]; }");
    WriteTestFile("PS.gl", "struct Colors { mediump vec4 Diffuse; }; uniform Colors Material, LightInfo[1];"
                           "void main() { gl_FragColor = Material.Diffuse * LightInfo[0].Diffuse; }");
    tagPROGRAMINFO program;
    ASSERT_TRUE(CShaderMaster::BuildProgram(program, "VS.gl", "PS.gl"));
    CShader& shader = *pShaderMaster->CreateShader(SHADER_BASE, SHADERF_VS, "Own");
    // Lends the shader a program built by the test. BindUniforms comes last, as it looks up the
    // locations in that program.
    shader.Uniforms.dwProgram = program.dwProgram;
    shader.bCreated = true;
    shader.BindUniforms();

    SetPixelProjection(-1, 1);
    SetMatDiffuse({0.5f, 0, 0, 1});
    pShaderMaster->UploadTransformsToAll();
    CShaderMaster::UploadMaterial(shader.Uniforms);
    CShaderMaster::UploadLights(shader.Uniforms, 3);

    // The first element of a pixel projection is 2 / width, here for a width of 200.
    EXPECT_FLOAT_EQ(ReadUniform<tagMATRIX>(program, shader.GetUniformLocation("mMain"))[0], 2.0f / 200);
    EXPECT_EQ(ReadUniform<tagVEC4>(program, shader.Uniforms.MaterialDiffuse).x, 0.5f);
    EXPECT_EQ(ReadUniform<tagVEC4>(program, shader.Uniforms.LightInfo[0].Diffuse).x, 1);
    // GL writes uniforms to the program in use, so uploading to another one has to switch and then
    // switch back.
    EXPECT_EQ(pCurProgram, &prgBasic);
}

TEST_F(CShaderMasterTest, AfterAResetBloomSpreadsOnlyBrightLightAndBlurSpreadsAll)
{
    // Destroys and recreates everything first, so the pictures below also prove that the effects
    // work after a reset.
    pShaderMaster->DestroyShaders();
    EXPECT_FALSE(pBloomShader->bCreated);
    pShaderMaster->ResetShaders(0);

    // Returns the red at x = 62, two pixels beyond the right edge of the box at 60. Without an
    // effect it would be black, so any red there has been spread.
    const auto redBesideBox = [&](uint32_t dwBlur, uint32_t dwColor) {
        rsCurrent.dwBloom = 1;
        rsCurrent.dwBlur = dwBlur;
        Draw([&] {
            const C2DScope view;
            FillRect({20, 5, 60, 35}, dwColor);
        });
        EXPECT_THAT(ReadPixel({40, 80}), IsColor(COLOR_BLACK)) << "where a flipped copy would be";
        return ReadPixel({62, 20}) & 0xff;
    };
    EXPECT_GT(redBesideBox(0, COLOR_WHITE), 40u);
    // Grey of 0xc0 is too dark for bloom and spreads nothing, while blur spreads the same grey
    // below.
    EXPECT_EQ(redBesideBox(0, 0xffc0c0c0), 0u);
    EXPECT_GT(redBesideBox(1, 0xffc0c0c0), 20u);
    EXPECT_GT(redBesideBox(4, 0xffc0c0c0), 20u);
}

TEST_F(CShaderMasterTest, TheToolRunsInTheShaderFolderWithoutAShell)
{
    using CArguments = std::vector<std::string>;
    // The last argument reaches ls as one odd file name. ls fails with status 2 and names it in
    // its output, whereas a shell would have run touch and created the file.
    EXPECT_EQ(RunShaderTool(CArguments{"ls", "BasicVS.gl", "; touch Injected"}), 2);
    EXPECT_THAT(ReadLog(), HasSubstr("; touch Injected"));
    EXPECT_FALSE(std::filesystem::exists("Data/Shaders/Injected"));
    // Succeeds only if the working directory is the shader folder, as the name has no path.
    EXPECT_EQ(RunShaderTool(CArguments{"test", "-f", "BasicVS.gl"}), 0);
    EXPECT_EQ(RunShaderTool(CArguments{"false"}), 1);
    // A tool that cannot be started gives 2 as well, so this value alone does not tell the two
    // failures apart.
    EXPECT_EQ(RunShaderTool(CArguments{"./no-such-tool"}), 2);

    WriteTestFile("Base/Data/Shaders/Other.gl", "");
    // The working directory follows the base directory: Other.gl exists only below Base.
    pXFile->SetBaseDir("Base/");
    EXPECT_EQ(RunShaderTool(CArguments{"test", "-f", "Other.gl"}), 0);
}
