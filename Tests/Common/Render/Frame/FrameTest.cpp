/*
 * Runs whole frames and checks what is laid over or taken from the finished picture: the fade, the
 * screenshot, the statistics and the texture viewer. These work on the whole window and not just
 * the virtual screen, so the tests look at a pixel of the scene and at one of the bars, such as
 * (199, 99).
 */
#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/Path.h"
#include "Common/Render/Device/VirtualScreen.h"
#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Frame/Screenshot.h"
#include "Common/Render/Frame/StatsOverlay.h"
#include "Common/Render/Textures/Texture.h"
#include "Tests/Support/RenderTest.h"

using namespace testing;

namespace
{
/// Every frame is white with a red corner, on a virtual screen with green bars.
class CFrameTest : public CRenderTest
{
protected:
    void SetUp() override
    {
        CRenderTest::SetUp();
        OSEnv.dwPlatform = PLATFORM_DESKTOP;
        SetVirtualScreen(true, 120, 60, {.htex = htexWhite, .dwColor = TEST_GREEN});
        SetVirtualWindowSize(200, 100);
        testGame.onRender = [] {
            const C2DScope view;
            FillRect({0, 0, 120, 60}, COLOR_WHITE);
            FillRect({0, 0, 20, 20}, TEST_RED);
        };
    }
};

TEST_F(CFrameTest, AFadeCoversTheWholeWindowAndEndsAFrameAfterItsBound)
{
    // Fixes the time step, so that the fade depends on the number of frames alone.
    testGame.onUpdate = [] { OSEnv.fFI = 1; };
    rsCurrent.dwFade = FADE_OUT;
    // The ninth frame shows the fade half way and the seventeenth shows it full, which fits (n -
    // 1) / 16 for frame n.
    StepFrames(9);
    EXPECT_THAT(ReadPixel({100, 50}), IsColor(0x808080));
    EXPECT_THAT(ReadPixel({199, 99}), IsColor(0x008000));
    StepFrames(7);
    EXPECT_EQ(rsCurrent.dwFade, FADE_OUT);
    StepFrames();
    EXPECT_EQ(rsCurrent.dwFade, FADE_OUT_DONE);
    EXPECT_EQ(ReadPixel({100, 50}), COLOR_BLACK);

    // A slow frame overshoots, which must not wrap the overlay's alpha around.
    testGame.onUpdate = [] { OSEnv.fFI = 10; };
    rsCurrent.dwFade = FADE_IN;
    StepFrames(3);
    EXPECT_EQ(rsCurrent.dwFade, FADE_IN_DONE);
    EXPECT_EQ(ReadPixel({100, 50}), COLOR_WHITE);
}

TEST_F(CFrameTest, F4SavesTheWholeWindowUprightOnce)
{
    PressKey(VK_F4);
    std::vector<std::string> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(szLocalDir.View()))
        if (entry.path().extension() == ".png")
            pictures.push_back(entry.path());
    // Stops the test here when there is none, as the first entry is read next.
    ASSERT_THAT(pictures, SizeIs(1));

    CImageBuffer image;
    ASSERT_TRUE(image.LoadPng(pictures[0]));
    EXPECT_THAT(std::tie(image.dwWidth, image.dwHeight), FieldsAre(200, 100));
    // Window pixel (45, 25) is (5, 5) on the virtual screen, inside the red corner. A picture
    // saved upside down would be white there.
    EXPECT_THAT(image.GetPixel(45, 25), ElementsAre(255, 0, 0, 255));
    EXPECT_THAT(image.GetPixel(199, 99), ElementsAre(0, 255, 0, 255));

    // The folders do not exist yet and have to be made. At half size, (25, 15) stands for (50, 30)
    // in the window.
    ASSERT_TRUE(SaveScreenshot("new/folder/small.png", 100, 50));
    ASSERT_TRUE(image.LoadPng("new/folder/small.png"));
    EXPECT_THAT(image.GetPixel(25, 15), ElementsAre(255, 0, 0, 255));
    // A file stands where a folder would be needed, so saving has to fail.
    EXPECT_FALSE(SaveScreenshot("new/folder/small.png/below.png", 200, 100));
}

TEST_F(CFrameTest, TheStatisticsCountOneFrameAndTheViewerShowsATexture)
{
    StepFrames(3);
    OSEnv.dwShowInfo = SHOW_INFO_LARGE_TEXTURE;
    // The background, the scene's two quads and the copy to the window.
    EXPECT_THAT(FormatStats().CStr(), HasSubstr("\ntris: 8\n"));
    // Counted before a frame with the text has been drawn.
    const size_t barPixels = CountColor(TEST_GREEN);
    StepFrames();
    EXPECT_LT(CountColor(TEST_GREEN), barPixels) << "The text lies on the bars.";

    // The number counts from one, while GetTextureAt counts from zero.
    for (OSEnv.dwShowTex = 1; GetTextureAt(OSEnv.dwShowTex - 1) != htexRed;)
        ++OSEnv.dwShowTex;
    StepFrames();
    EXPECT_EQ(ReadPixel({199, 99}), TEST_RED);
    // Past the last texture, so nothing may cover the bar.
    OSEnv.dwShowTex = 1000;
    StepFrames();
    EXPECT_EQ(ReadPixel({199, 99}), TEST_GREEN);
}
} // namespace
