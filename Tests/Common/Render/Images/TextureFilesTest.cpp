/*
 * Builds small DDS, KTX and PVR files in memory, writes them out and loads them back to check
 * level sizes, image order, texture extents and the refusal of bad input. They all go through
 * Load, which uses the single name "texture", and the expected log messages start with that name.
 * Images are indexed by face first and by level second.
 */
#include "Common/Render/Images/TextureFiles.h"

#include "Common/Render/Device/GL.h"
#include "Tests/Support/ImageFiles.h"
#include "Tests/Support/SandboxTest.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
using CTextureFilesTest = CCoreTest;

bool Load(CTextureFile& file, const CBytes& bytes)
{
    WriteTestFile("texture", bytes);
    return file.Load("texture");
}

// Uses a new file object for each call, so no earlier load can influence the verdict.
template <typename TFile>
bool Loads(const CBytes& bytes)
{
    TFile file;
    return Load(file, bytes);
}

std::vector<size_t> LevelSizes(const CTextureFile& file)
{
    std::vector<size_t> sizes;
    for (uint32_t dwLevel = 0; dwLevel < file.dwLevels; ++dwLevel)
        sizes.push_back(file.Images[0][dwLevel].size());
    return sizes;
}
} // namespace

TEST_F(CTextureFilesTest, DdsCubeHasItsFacesOneAfterAnother)
{
    CBytes data;
    // DXT5 takes 16 bytes for each 4 by 4 block, partial ones included: 64 for 8 by 8, then 16 for
    // each of the three smaller levels. Every face is filled with its own number.
    for (uint8_t face = 0; face < 6; ++face)
        data.insert(data.end(), 64 + 3 * 16, face);
    CDdsFile file;
    ASSERT_TRUE(Load(file, MakeDds({8, 8, 4, 6}, {"DXT5"}, data)));
    EXPECT_THAT(LevelSizes(file), ElementsAre(64, 16, 16, 16));
    // The end of face 4 and the start of face 5 touch in the file, so an offset wrong by one byte
    // would show the neighbour's number.
    EXPECT_EQ(file.Images[4][3].back(), 4);
    EXPECT_EQ(file.Images[5][0].front(), 5);
}

TEST_F(CTextureFilesTest, AtcImagesFollowTheKeyValueData)
{
    CKtxFile file;
    ASSERT_TRUE(Load(file, MakeKtx({8, 4, 2}, GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD, {CBytes(32, 1), CBytes(16, 2)})));
    EXPECT_EQ(file.dwComponents, 4u);
    EXPECT_THAT(LevelSizes(file), ElementsAre(32, 16));
    EXPECT_EQ(file.Images[0][1].front(), 2);
}

TEST_F(CTextureFilesTest, PvrtcLevelsHaveASmallestSize)
{
    CPvrFile fourBits;
    // At 4 bits a pixel, 16 by 8 takes 64 bytes. The smaller levels would need 16 and 4 but occupy
    // 32 each, 128 in all. The used part is 12 by 2, hence 12 / 16 = 0.75 and 2 / 8 = 0.25.
    ASSERT_TRUE(Load(fourBits, MakePvr({16, 8, 3}, 0x8019, 4, CBytes(128), 12, 2)));
    EXPECT_EQ(fourBits.dwFormat, uint32_t{GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG});
    EXPECT_THAT(LevelSizes(fourBits), ElementsAre(64, 32, 32));
    EXPECT_EQ(fourBits.fU, 0.75f);
    EXPECT_EQ(fourBits.fV, 0.25f);

    CPvrFile twoBits;
    // 8 by 4 at 2 bits a pixel would be 8 bytes, but the minimum of 32 applies here too.
    ASSERT_TRUE(Load(twoBits, MakePvr({8, 4}, 0x0c, 2, CBytes(32))));
    EXPECT_EQ(twoBits.dwFormat, uint32_t{GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG});
    EXPECT_THAT(LevelSizes(twoBits), ElementsAre(32));
    EXPECT_EQ(twoBits.fU, 1);
}

TEST_F(CTextureFilesTest, DamagedFilesAreRefused)
{
    const CBytes plenty(4096);
    // Two levels of one 8-byte block each need 16 bytes.
    EXPECT_FALSE(Loads<CDdsFile>(MakeDds({4, 4, 2}, {"DXT1"}, CBytes(15))));
    EXPECT_FALSE(Loads<CDdsFile>(MakeDds({4, 4, 17}, {"DXT1"}, plenty)));
    EXPECT_FALSE(Loads<CDdsFile>(MakeDds({0, 4}, {"DXT1"}, plenty)));
    // 2^31 * 2^31 pixels of 4 bytes are 2^64 bytes, which wraps to 0 in 64 bits and would make a
    // file of any length look sufficient.
    EXPECT_FALSE(Loads<CDdsFile>(MakeDds({0x80000000, 0x80000000}, {"", 0x41, 32}, plenty)));
    // Each of the seven faces has its 8 bytes, so the refusal has to come from the face count.
    EXPECT_FALSE(Loads<CKtxFile>(MakeKtx({4, 4, 1, 7}, GL_ETC1_RGB8_OES, std::vector(7, CBytes(8)))));
    EXPECT_FALSE(Loads<CKtxFile>(MakeKtx({8, 8}, GL_ETC1_RGB8_OES, {CBytes(8)})));
    EXPECT_FALSE(Loads<CKtxFile>(CBytes(40)));
    EXPECT_FALSE(Loads<CPvrFile>(MakePvr({4, 4, 0}, 0x12, 32, plenty))) << "a count of -1";
    // At 24 bits, 4 by 4 pixels take 48 bytes.
    EXPECT_FALSE(Loads<CPvrFile>(MakePvr({}, 0x15, 24, CBytes(47))));
}

TEST_F(CTextureFilesTest, ForeignFormatsAreLogged)
{
    EXPECT_FALSE(Loads<CDdsFile>(CBytes(200)));
    EXPECT_THAT(ReadLog(), HasSubstr("texture: NOT a DDS file!"));
    EXPECT_FALSE(Loads<CDdsFile>(MakeDds({}, {"ATI2"}, CBytes(64))));
    EXPECT_FALSE(Loads<CKtxFile>(MakeKtx({}, GL_RGBA, {CBytes(64)})));
    EXPECT_FALSE(Loads<CPvrFile>(MakePvr({}, 0x13, 16, CBytes(64))));
    EXPECT_THAT(ReadLog(), testing::ContainsRegex("(texture: Unsupported texture type!.*){3}"));
}

TEST_F(CTextureFilesTest, PixelsArePaddedToPowersOfTwo)
{
    const auto padded = PadToPowerOfTwo(CBytes(3 * 2 * 4, 9), 3, 2);
    ASSERT_TRUE(padded);
    EXPECT_EQ(padded->fU, 0.75f);
    // The last source pixel. Had the rows been copied as one run, it would be empty here and the
    // padding at (3, 0) would hold a 9.
    EXPECT_THAT(padded->image.GetPixel(2, 1), ElementsAre(9, 9, 9, 9));
    EXPECT_THAT(padded->image.GetPixel(3, 0), ElementsAre(0, 0, 0, 0));
}
