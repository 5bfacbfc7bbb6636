/*
 * Changes render state on a live GL context and checks that GL and the record in rsCurrent agree
 * afterwards, by reading pixels, GL's own switches and shader uniforms. SetRenderState compares
 * with the record to skip needless calls, so much here is about calls that switch GL past that
 * record and about scopes that must still restore the right state. The remaining tests cover the
 * projection, instancing, fog, and a stop and restart of the engine.
 */
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/IniFile.h"
#include "Common/Render/Camera/Camera.h"
#include "Common/Render/Device/DebugSettings.h"
#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Shaders/Program.h"
#include "Common/Render/Targets/RenderTarget.h"
#include "Tests/Support/RenderTest.h"

using namespace testing;

namespace
{
using CRenderStateTest = CRenderTest;

TEST_F(CRenderStateTest, EachBlendModeMixesInItsOwnWay)
{
    // Each quad follows the one before, so the kept mode is the adding one.
    const std::pair<uint32_t, uint32_t> cases[] = {{BLEND_NONE, 0x0080ff},
                                                   {BLEND_ALPHA, 0x2060a0},
                                                   {BLEND_ADD, 0x4080c0},
                                                   {BLEND_KEEP, 0x4080c0},
                                                   {BLEND_SCREEN, 0x40a0ff}};
    Draw2D([&] {
        FillRect({0, 0, 200, 100}, 0xff404040);
        const CRenderStateScope restore;
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            // Read afresh for each quad, so that the blend mode is the one field that differs.
            tagRENDERSTATE state = GetRenderState();
            state.dwBlend = cases[i].first;
            SetRenderState(state);
            // The middle byte shows the mixing, with source 0x80, background 0x40 and alpha one
            // half. Alpha gives 0x40 + 0x20 = 0x60, adding gives 0x40 + 0x40 = 0x80, and screen
            // ignores alpha and gives 0x80 + 0x40 / 2 = 0xa0.
            FillRect(BoxToRect(i * 10, 0, 10, 10), 0x800080ff);
        }
    });
    // Alpha 0x80 is slightly more than one half, hence the tolerance of 2.
    for (int32_t i = 0; i < std::ssize(cases); ++i)
        EXPECT_THAT(ReadPixel({i * 10 + 5, 5}), IsColor(cases[i].second, 2)) << i;
}

TEST_F(CRenderStateTest, OnlyDifferencesAreAppliedAndCounted)
{
    rsCurrent.dwStateChanges = 0;
    tagRENDERSTATE state = GetRenderState();
    // These two fields are not GL state. A difference in them must neither count as a change nor
    // be copied into the record.
    state.dwBloom = state.dwTris = 2;
    SetRenderState(state);
    EXPECT_THAT(std::tie(rsCurrent.dwStateChanges, rsCurrent.dwBloom, rsCurrent.dwTris), FieldsAre(0, 0, 0));
    {
        state.dwAlphaRef = 51;
        state.bAlphaKill = true;
        state.bDepthTest = false;
        state.dwCullFace = 0;
        const CRenderStateScope scope(state);
        EXPECT_EQ(rsCurrent.dwStateChanges, 5);
        // The reference is given on a scale of 255, and 51 / 255 = 0.2.
        EXPECT_FLOAT_EQ(fAlphaRef, 0.2f);
        EXPECT_FALSE(rsCurrent.bAlphaKill);
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST) || glIsEnabled(GL_CULL_FACE));
    }
    // The end of the scope has brought back both switches that it turned off.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST) && glIsEnabled(GL_CULL_FACE));
}

TEST_F(CRenderStateTest, PresetsAndTheCullModeSwitchGL)
{
    // The presets and SetCullMode below are not scopes themselves, so this one undoes them when
    // the test ends.
    const CRenderStateScope restore;
    tagRENDERSTATE state = GetRenderState();
    ApplyStatePreset1(state);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE) && !glIsEnabled(GL_BLEND));
    ApplyStatePreset3(state);
    EXPECT_TRUE(!glIsEnabled(GL_CULL_FACE) && glIsEnabled(GL_BLEND));
    EXPECT_THAT(std::tie(rsCurrent.dwBlend, rsCurrent.bDepthWrite), FieldsAre(BLEND_ADD, false));

    // The record holds GL's own constant for the front face, not the CULL_ value that was passed
    // in. That leaves 0 free to mean no culling.
    for (const auto& [dwMode, iExpected] : {std::pair(CULL_FRONT_CCW, GL_CCW), {CULL_FRONT_CW, GL_CW}})
    {
        SetCullMode(dwMode);
        GLint iFrontFace = 0;
        glGetIntegerv(GL_FRONT_FACE, &iFrontFace);
        EXPECT_THAT(std::tie(iFrontFace, rsCurrent.dwCullFace), FieldsAre(iExpected, iExpected));
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    }
    SetCullMode(CULL_NONE);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
}

TEST_F(CRenderStateTest, AStateAppliedAfterASwitchPastTheRecordStillReachesGL)
{
    // Each case first switches GL without SetRenderState, then asks for the opposite. If the
    // comparison trusted a record that had missed the switch, it could find no difference and
    // leave GL as it was.
    struct tagCASE
    {
        const char* szName;
        std::function<void(tagRENDERSTATE&)> switchPast; ///< Given a state like the one applied next.
        std::function<void(tagRENDERSTATE&)> change;
        GLenum capability;
        bool bExpected;
    };
    const tagCASE cases[] = {
        {"blending off", ApplyStatePreset1, [](tagRENDERSTATE& next) { next.dwBlend = BLEND_ALPHA; }, GL_BLEND, true},
        {"blending on", ApplyStatePreset4, [](tagRENDERSTATE& next) { next.dwBlend = BLEND_NONE; }, GL_BLEND, false},
        {"culling off", [](tagRENDERSTATE&) { SetCullMode(CULL_NONE); },
         [](tagRENDERSTATE& next) { next.dwCullFace = GL_CW; }, GL_CULL_FACE, true},
    };
    for (const tagCASE& test : cases)
    {
        const CRenderStateScope restore;
        tagRENDERSTATE state = GetRenderState();
        test.switchPast(state);
        // Comes after the switch, so the wanted value is the one that SetRenderState sees.
        test.change(state);
        SetRenderState(state);
        EXPECT_EQ(glIsEnabled(test.capability) != GL_FALSE, test.bExpected) << test.szName;
    }
}

TEST_F(CRenderStateTest, AScopeTakenWhileGLBlendsPastTheRecordComesBackToThatBlending)
{
    // A scope can only restore what it knows. Here GL got its blending from a preset or from a
    // kept mode, and the scope must find out the mode really in force, or its end would leave
    // blending off.
    struct tagCASE
    {
        const char* szName;
        std::function<void()> blendPast;
        uint32_t dwExpected; ///< The mode that GL blends in afterwards.
    };
    const tagCASE cases[] = {
        {"preset 4",
         [] {
             tagRENDERSTATE state = GetRenderState();
             ApplyStatePreset4(state);
         },
         BLEND_ALPHA},
        {"kept mode",
         [] {
             SetBlendMode(BLEND_ADD);
             // Keeping is not a mode to return to, so the record has to go on naming the adding
             // one.
             SetBlendMode(BLEND_KEEP);
         },
         BLEND_ADD},
    };
    // Both switch blending off inside, so that blending found on afterwards was truly restored.
    const std::pair<const char*, std::function<void()>> scopes[] = {
        {"blend scope", [] { const CBlendScope off(BLEND_NONE); }},
        {"state scope",
         [] {
             const CRenderStateScope scope;
             SetBlendMode(BLEND_NONE);
         }},
    };
    for (const tagCASE& test : cases)
    {
        for (const auto& [szScope, switchOffInside] : scopes)
        {
            SCOPED_TRACE(std::string(test.szName) + ", " + szScope);
            // Gives each of the four combinations the same state to start from.
            const CRenderStateScope restore;
            test.blendPast();
            switchOffInside();
            GLint iDestination = 0;
            glGetIntegerv(GL_BLEND_DST_RGB, &iDestination);
            EXPECT_TRUE(glIsEnabled(GL_BLEND));
            EXPECT_EQ(rsCurrent.dwBlend, test.dwExpected);
            // The destination factor tells the modes apart: adding keeps the background whole with
            // GL_ONE, alpha blending weakens it by the source's alpha.
            EXPECT_EQ(iDestination, test.dwExpected == BLEND_ADD ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        }
    }
}

TEST_F(CRenderStateTest, KeepingTheBlendModeCountsAChangeAndLeavesGLAsItBlends)
{
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"blend mode", [] { SetBlendMode(BLEND_KEEP); }},
        {"state",
         [] {
             tagRENDERSTATE state = GetRenderState();
             state.dwBlend = BLEND_KEEP;
             SetRenderState(state);
         }},
    };
    for (const auto& [szName, keep] : cases)
    {
        SCOPED_TRACE(szName);
        // A function that no mode names, which the record cannot say.
        const COpacityScope translucent(0.5f);
        // Taken inside the opacity scope, as keeping must leave the record at just this value and
        // never store BLEND_KEEP itself.
        const uint32_t dwBlend = rsCurrent.dwBlend;
        rsCurrent.dwStateChanges = 0;
        keep();
        GLint iSource = 0;
        glGetIntegerv(GL_BLEND_SRC_RGB, &iSource);
        // The constant alpha is the mark of the opacity scope. Had keeping applied the recorded
        // mode again, this factor would be gone and the quad no longer translucent.
        EXPECT_EQ(iSource, GL_CONSTANT_ALPHA);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_THAT(std::tie(rsCurrent.dwBlend, rsCurrent.dwStateChanges), FieldsAre(dwBlend, 1));
    }
}

TEST_F(CRenderStateTest, AProjectionReachesBothMeshProgramsAndLeavesTheCurrentOneInUse)
{
    const tagMATRIX mtx = MatrixOrtho(0, 3, 0, 5, -1, 1);
    // Another program than the mesh ones is in use while they receive the matrix. If one of them
    // stayed current, the next draw would run with the wrong shader.
    UseProgram(prgSprite);
    SetProjectionMatrix(mtx);

    for (const tagPROGRAMINFO* pProgram : {&prgBasic, &prgSkinning, &prgSprite})
        EXPECT_EQ(ReadUniform<tagMATRIX>(*pProgram, pProgram->mProjection), mtx);
    GLint iCurrent = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &iCurrent);
    EXPECT_EQ(iCurrent, prgSprite.dwProgram);
}

TEST_F(CRenderStateTest, InstancingPlacesQuadsTheSameAfterA3DView)
{
    // Has to be set before the programs are created again, so that they are built for it.
    rsCurrent.bInstancing = true;
    CreateBuiltinPrograms();
    // Leaves a 3D view in place, from which the 2D view must not inherit a transform: the quad
    // still has to cover pixels 10 to 19.
    CCameraMgr::Apply();
    Draw2D([] { FillRect({10, 10, 20, 20}, TEST_RED); });
    EXPECT_EQ(ReadPixel({15, 15}), TEST_RED);
}

TEST_F(CRenderStateTest, FogSettingsSurviveTheSceneIniAndReachTheProgramAndTheClearColor)
{
    const std::string settings = "1 0.5000 0.7500 2.0000 10 20 30 255";
    CIniFile ini;
    ini.Parse("[Engine]\nWireframe=1\nTexture=0\nFog=" + settings);
    // The fog range is stored as fractions of the far distance, so the camera needs its value
    // before the settings are loaded.
    pCurCamera->fFar = 1000;
    LoadEngineDebugSettings(ini);
    // Start 0.5 * 1000 = 500, end 0.75 * 1000 = 750, and 1 / (750 - 500) = 0.004 so that the
    // shader can multiply instead of divide.
    EXPECT_EQ(ReadUniform<tagVEC4>(prgBasic, prgBasic.vFogData), (tagVEC4{1, 500, 750, 0.004f}));
    // This is -1 / ln 2.
    EXPECT_FLOAT_EQ(fFogCoef, -1.442695f);

    CIniFile saved;
    SaveEngineDebugSettings(saved);
    EXPECT_EQ(saved.GetValue("Engine", "Fog"), settings);
    EXPECT_EQ(saved.GetValue("Engine", "Wireframe"), "1");
    EXPECT_EQ(saved.GetValue("Engine", "Texture"), "0");

    StepFrames();
    // Fog colour 10, 20, 30, 255 with red in the lowest byte: 0x0a, 0x14, 0x1e, 0xff.
    EXPECT_EQ(ReadPixel({0, 0}), 0xff1e140a);
    SetFog(false);
    StepFrames();
    EXPECT_EQ(ReadPixel({0, 0}), COLOR_BLACK);
}

TEST_F(CRenderStateTest, ShutdownFreesWhatWasLeftAndTheNextRunStartsFromItsConfiguration)
{
    EXPECT_FALSE(glIsEnabled(GL_DITHER));
    // Releasing the handle leaves the target without an owner but the engine, so StopEngine has to
    // free it and empty the stack.
    PushRenderTarget(CreateRenderTarget(GL_RGB, 8, 8).release());
    StopEngine();
    EXPECT_EQ(llTextures.nCount + llRenderTargets.nCount + iRTStackPtr, 0);
    EXPECT_EQ(GetRenderState(), tagRENDERSTATE{});

    // Must be written before the start, which is when the configuration is read.
    WriteTestFile("user/QXR/QOVA/QOVA.cfg.txt", "[Config]\nRTXSize=64\nDisableDXT=1\n");
    StartEngine("-w=320 -h=240 -d=16");
    // RTXSize replaces the width alone, and the height still follows the window.
    EXPECT_THAT(ReadLog(), AllOf(HasSubstr("Render target dimensions: 64x240"), HasSubstr("DDS off")));
    // Dithering is on with a depth of 16 bits, while the fixture's own run had it off.
    EXPECT_TRUE(glIsEnabled(GL_DITHER));
}
} // namespace
