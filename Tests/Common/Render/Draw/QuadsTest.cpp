/*
 * Draws quads, lines and fade bars and reads the pixels just inside and just outside their
 * expected edges. A texture with a different colour in each quarter tells an upright picture from
 * a mirrored or turned one, so that different drawing calls can be held to one result. Counters
 * kept by the engine show what a run of equal draws costs.
 */
#include "Common/Render/Draw/Quads.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Render/Camera/Camera.h"
#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Draw/Primitives.h"
#include "Common/Render/Draw/VertexAttribs.h"
#include "Common/Render/Textures/Texture.h"
#include "Tests/Support/RenderTest.h"

using namespace testing;

namespace
{
using CQuadsTest = CRenderTest;

/// Red and green above blue and white.
CTextureHandle CreateQuarters()
{
    const uint32_t texels[] = {TEST_RED, TEST_GREEN, TEST_BLUE, COLOR_WHITE};
    CTextureHandle htex = CreateTexture(GL_RGBA, 2, 2);
    UploadTexture(htex.get(), {reinterpret_cast<const uint8_t*>(texels), sizeof(texels)});
    // Without filtering each quarter stays one flat colour right up to its edge, and pixels can be
    // compared exactly.
    SetTextureParameter(htex.get(), GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    SetTextureParameter(htex.get(), GL_TEXTURE_MAX_ANISOTROPY_EXT, 1);
    return htex;
}

TEST_F(CQuadsTest, EveryWayToPlaceAQuadFillsTheSameRectangle)
{
    const CTextureHandle htexQuarters = CreateQuarters();
    tagITEXINFO* htex = htexQuarters.get();
    const tagFRECT rc = {20, 10, 60, 30};
    // Runs from (30, 0) to (50, 40). A quarter turn about its centre makes it cover rc.
    const tagFRECT rcUpright = RectAround(rc.Center(), {20, 40});
    const tagSCREENVERTEX strip[] = {{{20, 10}, COLOR_WHITE, 0, {0, 0}},
                                     {{60, 10}, COLOR_WHITE, 0, {1, 0}},
                                     {{20, 30}, COLOR_WHITE, 0, {0, 1}},
                                     {{60, 30}, COLOR_WHITE, 0, {1, 1}}};
    const uint16_t indices[] = {0, 1, 2, 3};

    using CCorners = std::array<uint32_t, 4>;
    // Corners are listed top left, top right, bottom left, bottom right, in the order in which the
    // pixels are read below.
    const CCorners upright = {TEST_RED, TEST_GREEN, TEST_BLUE, COLOR_WHITE};
    const CCorners mirrored = {TEST_GREEN, TEST_RED, COLOR_WHITE, TEST_BLUE};
    // A quarter turn against the clock brings the top right colour to the top left.
    const CCorners turnedLeft = {TEST_GREEN, COLOR_WHITE, TEST_RED, TEST_BLUE};
    const std::pair<std::function<void()>, CCorners> cases[] = {
        {[&] { DrawQuad2D(htex, rc); }, upright},
        {[&] { DrawScreenQuad(rc); }, upright},
        {[&] {
             // Takes a centre and a size with y pointing up: 80 from the bottom of 100 is 20 from
             // the top, the centre of rc.
             DrawQuadPixelsUp({40, 80}, {40, 20});
         },
         upright},
        {[&] { DrawIndexedStripPixels(strip, indices); }, upright},
        {[&] { DrawQuadSpinY(htex, rc, PI, UV_WHOLE, COLOR_WHITE); }, mirrored},
        {[&] { DrawQuadSpinZ(htex, rcUpright, PI / 2, UV_WHOLE, COLOR_WHITE); }, turnedLeft},
        {[&] {
             // The pivot is the top left corner. The turn lays the height of 40 to the right and
             // the width of 20 upwards, which gives 20 to 60 across and 10 to 30 down.
             DrawQuadPivot(htex, {20, 30, 40, 70}, {20, 30}, PI / 2, UV_WHOLE, COLOR_WHITE);
         },
         turnedLeft},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(&test - cases);
        Draw2D([&] {
            // Some of the calls take no texture and draw with the one that is bound.
            BindTexture(0, htex);
            test.first();
            // It must leave the 2D view as it found it.
            EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST) || glIsEnabled(GL_CULL_FACE));
            // One pixel in a known place, which a changed projection would move.
            FillRect({100, 50, 101, 51}, TEST_RED);
        });
        // Right and bottom edges are exclusive, so 59 and 29 are the last pixels inside.
        EXPECT_EQ((CCorners{ReadPixel({20, 10}), ReadPixel({59, 10}), ReadPixel({20, 29}), ReadPixel({59, 29})}),
                  test.second);
        EXPECT_THAT((CCorners{ReadPixel({19, 10}), ReadPixel({20, 9}), ReadPixel({60, 29}), ReadPixel({59, 30})}),
                    Each(COLOR_BLACK));
        EXPECT_EQ(ReadPixel({100, 50}), TEST_RED);
    }
}

TEST_F(CQuadsTest, DebugTexturesStandOnTheBottomEdge)
{
    StopEngine();
    // The pictures span 640 x 512 pixels, too many for the fixture's window. Red is the top left
    // quarter of each and white the bottom right, so the two boxes give the outer corners: the top
    // at 88, and 88 + 512 = 600 at the bottom.
    StartEngine("-w=700 -h=600");
    const CTextureHandle htex = CreateQuarters();
    Draw2D([&] { DrawDebugTextures({htex.get(), htex.get(), htex.get(), htex.get()}); });
    EXPECT_EQ(BoundsOfColor(TEST_RED), (RECT{0, 88, 576, 472}));
    EXPECT_EQ(BoundsOfColor(COLOR_WHITE), (RECT{256, 216, 640, 600}));
}

TEST_F(CQuadsTest, ARunOfQuadsAllocatesNothingAndSetsNothingAgain)
{
    Draw2D([] {
        const auto counters = [] {
            return std::tuple(OSEnv.dwAllocs.load(), rsCurrent.dwTexBinds, rsCurrent.dwStateChanges,
                              GetAttribPointerEpoch());
        };
        // Pays for whatever the first quad has to bind and set, before counting starts.
        FillRect({0, 0, 1, 1}, TEST_RED);
        const auto before = counters();
        for (int i = 0; i < 10; ++i)
            FillRect({0, 0, 1, 1}, TEST_GREEN);
        EXPECT_EQ(counters(), before);
    });
}

TEST_F(CQuadsTest, LinesAndFadeBarsLandWhereTheyAreMeant)
{
    Draw2D([] {
        DrawScreenFade(SCREEN_FADE_BARS, TEST_BLUE);
        // Half a pixel down is the centre of row 20, so the line fills that row and leaves row 21
        // black.
        DrawLine2D({0, 20.5f, 0}, {50, 20.5f, 0}, TEST_RED);
        // Replaces the 2D view, so the 3D line has to come last.
        CCameraMgr::Apply();
        // Passes through the origin, which the camera shows in the middle of the window. At 4
        // pixels wide it stays clear of x = 105.
        DrawLine3D(nullptr, 4, {{0, -10, 0}, TEST_GREEN}, {{0, 10, 0}, TEST_GREEN}, false);
    });
    EXPECT_THAT((std::array{ReadPixel({0, 0}), ReadPixel({199, 5}), ReadPixel({0, 94}), ReadPixel({199, 99})}),
                Each(TEST_BLUE));
    EXPECT_EQ(ReadPixel({25, 20}), TEST_RED);
    EXPECT_EQ(ReadPixel({100, 50}), TEST_GREEN);
    EXPECT_THAT((std::array{ReadPixel({0, 7}), ReadPixel({25, 21}), ReadPixel({105, 50})}), Each(COLOR_BLACK));
}
} // namespace
