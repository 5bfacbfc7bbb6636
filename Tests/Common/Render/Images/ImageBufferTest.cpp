/*
 * Builds tiny pictures in memory or as encoded files and compares the bytes that CImageBuffer then
 * holds. Two rules recur: a refused change of size leaves the old picture alone, while a failed
 * load leaves the buffer empty. Saved files are read back by a separate tool, so that a mistake
 * shared by reader and writer cannot hide.
 */
#include "Common/Render/Images/ImageBuffer.h"

#include "Tests/Support/ImageFiles.h"
#include "Tests/Support/SandboxTest.h"

using testing::ElementsAre;

namespace
{
class CImageBufferTest : public CCoreTest
{
protected:
    void Make(uint32_t dwWidth, uint32_t dwHeight, const CBytes& bytes)
    {
        // The depth follows from the number of bytes: 4 bytes for 2 x 1 pixels give 4 * 8 / 2 = 16
        // bits. The size must not be zero.
        const auto dwBpp = static_cast<uint32_t>(bytes.size() * 8 / (dwWidth * dwHeight));
        // A failure here ends this helper but not the test that called it.
        ASSERT_TRUE(image.Create(dwWidth, dwHeight, dwBpp, CMemBlock::CopyOf(bytes)));
    }

    bool LoadPng(const CBytes& file)
    {
        WriteTestFile("picture.png", file);
        return image.LoadPng("picture.png");
    }

    CBytes Pixels() const { return {image.Bytes().begin(), image.Bytes().end()}; }

    CImageBuffer image;
};
} // namespace

TEST_F(CImageBufferTest, ReadsPixelsOfEveryDepthAndZerosOutside)
{
    // The second pixel is read, so a wrong pixel size shows at once. One byte comes back as red,
    // two come back in reverse order, and alpha is 255 unless it is stored.
    const std::pair<CBytes, std::array<uint8_t, 4>> cases[] = {{{0, 7}, {7, 0, 0, 255}},
                                                               {{0, 0, 1, 2}, {2, 1, 0, 255}},
                                                               {{0, 0, 0, 1, 2, 3}, {1, 2, 3, 255}},
                                                               {{0, 0, 0, 0, 1, 2, 3, 4}, {1, 2, 3, 4}}};
    for (const auto& [bytes, second] : cases)
    {
        Make(2, 1, bytes);
        EXPECT_EQ(image.GetPixel(1, 0), second);
        for (const auto& [x, y] : {std::pair{-1, 0}, {2, 0}, {0, 1}})
            EXPECT_THAT(image.GetPixel(x, y), ElementsAre(0, 0, 0, 0));
    }
}

TEST_F(CImageBufferTest, RefusesSizesThatItCannotHold)
{
    Make(2, 1, {1, 2});
    // Needs 2^34 bytes, which a 32-bit product would wrap to 0.
    EXPECT_FALSE(image.Create(0x10000, 0x10000, 32));
    // One byte short of 2 * 2 * 4 = 16.
    EXPECT_FALSE(image.Create(2, 2, 32, CMemBlock::Alloc(15)));
    // Padding can only add, and a width of 1 would cut the picture.
    EXPECT_FALSE(image.Pad(1, 4));
    EXPECT_FALSE(image.Resize(0, 4, false));
    EXPECT_THAT(Pixels(), ElementsAre(1, 2));
}

TEST_F(CImageBufferTest, PadsFlipsAndScales)
{
    Make(2, 2, {1, 2, 3, 4});
    ASSERT_TRUE(image.Pad(3, 3));
    // The new column and row are zeros at the right and bottom, and the flip then brings that row
    // to the top.
    image.FlipVertical();
    EXPECT_THAT(Pixels(), ElementsAre(0, 0, 0, 3, 4, 0, 1, 2, 0));

    Make(4, 1, {1, 2, 3, 4});
    // Halving leaves 1 and 3, and doubling without the flag repeats each of them.
    ASSERT_TRUE(image.Resize(2, 1, true));
    ASSERT_TRUE(image.Resize(4, 1, false));
    EXPECT_THAT(Pixels(), ElementsAre(1, 1, 3, 3));

    // The flag has an effect even at an unchanged size: the second pixel becomes the mean of both,
    // (0 + 100) / 2 = 50 and (200 + 0) / 2 = 100. Alpha is not kept but set to 255.
    Make(2, 1, {0, 40, 200, 9, 100, 40, 0, 9});
    ASSERT_TRUE(image.Resize(2, 1, true));
    EXPECT_THAT(Pixels(), ElementsAre(0, 40, 200, 255, 50, 40, 100, 255));

    // With the usual weights 0.299 for red and 0.114 for blue, 29.9 + 22.8 = 52.7 is cut to 52.
    // Alpha stays as it was.
    Make(2, 1, {255, 255, 255, 9, 100, 0, 200, 8});
    image.ToGrey();
    EXPECT_THAT(Pixels(), ElementsAre(255, 255, 255, 9, 52, 52, 52, 8));
    image.SetOpaque();
    EXPECT_THAT(Pixels(), ElementsAre(255, 255, 255, 255, 52, 52, 52, 255));
}

TEST_F(CImageBufferTest, LoadsGreyJpegAsAMaskOrAsTheAlphaOfWhite)
{
    // One flat value survives the lossy coding unchanged. A width of 9 would also reveal rows
    // padded to a multiple of four.
    WriteTestFile("grey.jpg", EncodeJpeg(MakeSolid(9, 5, {77})));
    WriteTestFile("color.jpg", EncodeJpeg(MakeWaves(9, 5, 3)));
    ASSERT_TRUE(image.LoadJpeg("grey.jpg"));
    EXPECT_THAT(image.GetPixel(8, 4), ElementsAre(255, 255, 255, 77));
    ASSERT_TRUE(image.LoadJpegGrey("grey.jpg"));
    // One byte for each of the 9 * 5 pixels.
    EXPECT_EQ(Pixels(), CBytes(45, 77));
    EXPECT_FALSE(image.LoadJpegGrey("color.jpg"));
    EXPECT_FALSE(image.pPixels);
    EXPECT_FALSE(image.LoadJpeg("missing.jpg"));
}

TEST_F(CImageBufferTest, TakesAlphaOnlyFromAGreyJpegOfTheSameSize)
{
    WriteTestFile("v1.0/item.jpg", EncodeJpeg(MakeSolid(9, 5, {90, 90, 90})));
    // The switch, the mask and the alpha that should result. The mask lies beside the picture with
    // _a in its name, and one of another size or in colour is ignored without failing the load.
    const std::tuple<bool, tagPICTURE, uint8_t> cases[] = {{true, MakeSolid(9, 5, {40}), 40},
                                                           {false, MakeSolid(9, 5, {40}), 255},
                                                           {true, MakeSolid(8, 5, {40}), 255},
                                                           {true, MakeSolid(9, 5, {40, 40, 40}), 255}};
    for (const auto& [bOn, mask, alpha] : cases)
    {
        const CScopedValue jpegAlpha(bJpegAlpha, bOn);
        WriteTestFile("v1.0/item_a.jpg", EncodeJpeg(mask));
        ASSERT_TRUE(image.LoadJpeg("v1.0/item.jpg"));
        // Without a mask the picture keeps three channels, and GetPixel supplies the 255.
        EXPECT_EQ(image.dwBpp, alpha == 255 ? 24u : 32u);
        EXPECT_THAT(image.GetPixel(8, 4), ElementsAre(90, 90, 90, alpha));
    }
}

TEST_F(CImageBufferTest, LoadsEachKindOfPng)
{
    // The picture with four channels is interlaced as well, which must not alter the order of its
    // pixels.
    for (const uint32_t dwChannels : {3, 4})
    {
        const tagPICTURE picture = MakeWaves(11, 9, dwChannels);
        ASSERT_TRUE(LoadPng(EncodePng(picture, {.bInterlaced = dwChannels == 4})));
        EXPECT_EQ(Pixels(), picture.samples);
    }
    // A grey PNG is taken as the alpha of white, like a grey JPEG.
    ASSERT_TRUE(LoadPng(EncodePng({2, 1, 1, {5, 6}})));
    EXPECT_THAT(Pixels(), ElementsAre(255, 255, 255, 5, 255, 255, 255, 6));
    // Palette entries 0 and 2 hold the same colour and both come out with alpha 0, while entry 1
    // is opaque.
    ASSERT_TRUE(LoadPng(EncodePng({3, 1, 1, {2, 1, 0}}, {.palette = {1, 2, 3, 1, 2, 4, 1, 2, 3}})));
    EXPECT_THAT(Pixels(), ElementsAre(1, 2, 3, 0, 1, 2, 4, 255, 1, 2, 3, 0));
}

TEST_F(CImageBufferTest, IsLeftEmptyByAPngThatItCannotRead)
{
    const CBytes good = EncodePng(MakeWaves(20, 20, 3));
    const std::pair<const char*, CBytes> cases[] = {
        {"no signature", CBytes(good.begin() + 1, good.end())},
        {"cut off", CBytes(good.begin(), good.end() - 40)},
        {"16 bits", EncodePng(MakeWaves(2, 2, 8), {.iDepth = 16})},
        {"grey with alpha", EncodePng(MakeWaves(2, 2, 2))},
        {"index beyond the palette", EncodePng({2, 1, 1, {0, 1}}, {.palette = {1, 2, 3}})},
    };
    for (const auto& [szName, file] : cases)
    {
        // Fills the buffer first, since finding it empty after the failure would otherwise prove
        // nothing.
        ASSERT_TRUE(LoadPng(good));
        EXPECT_FALSE(LoadPng(file)) << szName;
        EXPECT_FALSE(image.pPixels) << szName;
    }
}

TEST_F(CImageBufferTest, SavesAPngThatOthersRead)
{
    const tagPICTURE picture = MakeWaves(13, 7, 4);
    Make(13, 7, picture.samples);
    ASSERT_TRUE(image.SavePng("saved.png"));
    // Raw RGBA on the tool's output can be compared byte for byte with what went in.
    const std::string read = RunTool("ffmpeg -v error -i saved.png -f rawvideo -pix_fmt rgba -");
    EXPECT_EQ(CBytes(read.begin(), read.end()), picture.samples);

    EXPECT_FALSE(image.SavePng("saved.png/below.png"));
    // Three bytes for one pixel make 24 bits, a depth that SavePng refuses.
    Make(1, 1, {1, 2, 3});
    EXPECT_FALSE(image.SavePng("rgb.png"));
}
