/*
 * Draws a red frame with a green middle into boxes of several sizes and reads off the green bounds
 * how the borders were laid out.
 */
#include "Common/Interface/NineSlice/NineSlice.h"

#include "Common/Render/Draw/Quads.h"
#include "Tests/Support/ImageFiles.h"
#include "Tests/Support/RenderTest.h"

using testing::FieldsAre;

using CNineSliceTest = CRenderTest;

TEST_F(CNineSliceTest, CornersKeepTheirSizeWhileTheyFit)
{
    // Red, with a green middle half.
    tagPICTURE picture = MakeSolid(64, 64, {255, 0, 0});
    for (size_t y = 16; y < 48; ++y)
        for (size_t x = 16; x < 48; ++x)
            std::swap(picture.samples[(y * 64 + x) * 3], picture.samples[(y * 64 + x) * 3 + 1]);
    WriteTestFile("Frame.png", EncodePng(picture));
    CNineSlice slice("Frame");
    const auto middleOf = [&](const tagFRECT& rc) {
        Draw2D([&] { slice.Draw(rc, COLOR_WHITE); });
        return BoundsOfColor(TEST_GREEN, 127);
    };

    // With 16 pixels of border on each side, 10 + 16 = 26 and 110 - 16 = 94.
    EXPECT_THAT(middleOf(BoxToRect(10, 20, 100, 40)), FieldsAre(26, 36, 94, 44));
    EXPECT_THAT(BoundsOfColor(TEST_RED), FieldsAre(10, 20, 110, 60));
    // Two borders of 16 do not fit into 28, so the whole picture is stretched, and its middle runs
    // from a quarter to three quarters both ways.
    EXPECT_THAT(middleOf(BoxToRect(0, 0, 100, 28)), FieldsAre(25, 7, 75, 21));

    slice.SetBorderPixels(16, 8, 40, 32);
    // The middle part is 40 x 32 from (16, 8) and doubles here, so the green ends at 16 + 32 * 2 =
    // 80.
    EXPECT_THAT(middleOf(BoxToRect(0, 0, 104, 96)), FieldsAre(16, 24, 80, 80));

    slice.Release();
    // Without its picture the slice still fills the box with the colour.
    Draw2D([&] { slice.DrawRect({0.103f, 0.204f, 0.6f, 0.5f}, TEST_BLUE); });
    EXPECT_THAT(BoundsOfColor(TEST_BLUE), FieldsAre(21, 20, 120, 50));
}
