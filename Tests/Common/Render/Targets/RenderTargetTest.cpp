#include "Common/Render/Targets/RenderTarget.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Render/Device/Caps.h"
#include "Common/Render/Device/Viewport.h"
#include "Common/Render/Device/VirtualScreen.h"
#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Targets/Bloom.h"
#include "Common/Render/Textures/GeneratedTextures.h"
#include "Platform/Shell/Window.h"
#include "Tests/Support/RenderTest.h"

using namespace testing;

namespace
{
using CRenderTargetTest = CRenderTest;

TEST_F(CRenderTargetTest, DrawingGoesToTheTopOfTheStack)
{
    const CRenderTargetHandle first = CreateRenderTarget(GL_RGB, 200, 100);
    Draw2D([&] {
        PushRenderTarget(first.get());
        const CRenderTargetHandle second = CreateRenderTarget(GL_RGBA, 200, 100);
        FillRect(GetScreenRect(), TEST_RED);
        PushRenderTarget(second.get());
        FillRect(GetScreenRect(), TEST_GREEN);
        PopRenderTarget(second.get());
        FillRect({0, 50, 200, 100}, TEST_BLUE);
        PopRenderTarget(first.get());

        DrawQuad2D(first.get(), {0, 0, 50, 100}, UV_FLIPPED);
        DrawQuad2D(second.get(), {50, 0, 100, 100}, UV_FLIPPED);
    });
    EXPECT_THAT((std::array{ReadPixel({25, 25}), ReadPixel({25, 75}), ReadPixel({75, 75}), ReadPixel({150, 75})}),
                ElementsAre(TEST_RED, TEST_BLUE, TEST_GREEN, COLOR_BLACK));
}

TEST_F(CRenderTargetTest, AMultisampledTargetIsResolvedAsItIsPopped)
{
    // The probe never offers multisampling, but the driver's ES 3 calls are those of the extension.
    rsCurrent.dwCaps |= RCAPS_FBO_MSAA;
    rsCurrent.dwSamples = MULTISAMPLE_COUNT;
    MultisampleProcs = {reinterpret_cast<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEANGLEPROC>(
                            GetGLProcAddress("glRenderbufferStorageMultisample")),
                        reinterpret_cast<PFNGLBLITFRAMEBUFFERANGLEPROC>(GetGLProcAddress("glBlitFramebuffer"))};
    const CRenderTargetHandle target = CreateRenderTarget(GL_RGB, 200, 100, TEXF_MSAA);
    Draw2D([&] {
        PushRenderTarget(target.get());
        FillRect(GetScreenRect(), COLOR_BLACK);
        FillRect({0, 0, 100.5f, 100}, TEST_RED);
        PopRenderTarget(target.get());
        DrawQuad2D(target.get(), GetScreenRect(), UV_FLIPPED);
    });
    EXPECT_THAT((std::array{ReadPixel({99, 50}), ReadPixel({100, 50}), ReadPixel({101, 50})}),
                ElementsAre(TEST_RED, IsColor(0x000080), COLOR_BLACK));
}

TEST_F(CRenderTargetTest, TheStackHoldsAgainstTooManyPushesAndPopsAndADeletedTarget)
{
    CRenderTargetHandle target = CreateRenderTarget(GL_RGB, 8, 8);
    for (int i = 0; i < 20; ++i)
        PushRenderTarget(target.get());
    EXPECT_EQ(iRTStackPtr, 7);
    for (int i = 0; i < 20; ++i)
        PopRenderTarget(target.get());
    EXPECT_EQ(iRTStackPtr, 0);
    EXPECT_THAT(ReadLog(), HasSubstr("iRTStackPtr < 0"));

    PushRenderTarget(target.get());
    const GLuint framebuffer = target->dwFBO;
    target.reset();
    EXPECT_EQ(GetCurrentRenderTarget(), nullptr);
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
}

TEST_F(CRenderTargetTest, BloomGlowsAroundWhatIsBrightInBothModesAndWhoeverCallsIt)
{
    OSEnv.dwPlatform = PLATFORM_DESKTOP;
    SetVirtualScreen(true, 120, 60);
    SetVirtualWindowSize(200, 100);
    for (const uint32_t dwMode : {BLOOM_OFF, BLOOM_FROM_FRAME, BLOOM_FROM_TARGET})
    {
        for (const bool bNoPostFX : {false, true})
        {
            SCOPED_TRACE(PrintToString(std::pair(dwMode, bNoPostFX)));
            rsCurrent.dwBloom = dwMode;
            rsCurrent.bNoPostFX = bNoPostFX;
            Draw([] {
                BeginBloomScene();
                {
                    const C2DScope view;
                    FillRect({10, 10, 30, 30}, COLOR_WHITE);
                    FillRect({80, 30, 100, 50}, 0xff404040);
                }
                ApplyBloom();
                EXPECT_EQ(GetCurrentRenderTarget(), GetVirtualScreenTarget());
            });
            EXPECT_THAT(ReadPixel({60, 40}), IsColor(COLOR_WHITE));
            EXPECT_THAT(ReadPixel({130, 60}), IsColor(0x404040));
            EXPECT_EQ((ReadPixel({71, 40}) & 0xff) > 32, dwMode != BLOOM_OFF);
            EXPECT_EQ(ReadPixel({141, 60}), COLOR_BLACK);
        }
    }
    EXPECT_THAT(ReadLog(), Not(HasSubstr("iRTStackPtr")));
}

TEST_F(CRenderTargetTest, TheBloomSceneKeepsItsPlaceWhateverSizeTheFrameIsDrawnAt)
{
    OSEnv.dwPlatform = PLATFORM_DESKTOP;
    rsCurrent.dwBloom = BLOOM_FROM_TARGET;
    const CTextureHandle pBackground = CreateLightRampTexture(16, 16, {0, 0.5f, 0}, 0);
    for (const uint32_t dwWidth : {100, 400, 200})
    {
        SCOPED_TRACE(dwWidth);
        SetVirtualScreen(true, dwWidth / 2, dwWidth / 4, {pBackground.get()});
        SetVirtualWindowSize(dwWidth, dwWidth / 2);
        Draw2D([] { FillRect(GetScreenRect(), 0xff000080); });
        EXPECT_THAT((std::array{ReadPixel({53, 28}), ReadPixel({146, 71})}), Each(IsColor(0x000080)));
        EXPECT_THAT(ReadPixel({180, 95}), IsColor(0x006f00));
    }
}
} // namespace
