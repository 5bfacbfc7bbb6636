#include "Common/Core/Files/MemReader.h"
#include "Common/Core/Files/XFile.h"
#include "Common/Core/Memory/FontPool.h"
#include "Common/Render/Text/GlyphFiles.h"
#include "Common/Render/Text/GlyphFont.h"
#include "Tests/Support/RenderTest.h"

#include <random>

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

namespace
{
constexpr const char* FACE = "Data/Res/Fnt/Mini.ttf";

using CGlyphTest = CRenderTest;

template <typename T>
std::vector<T> ItemsOf(const tagVECTOR<T>& vector)
{
    return {vector.begin(), vector.end()};
}

/// The sum of the last channel over the glyph's image.
size_t InkOf(const tagGLYPHATLAS& atlas, const tagGLYPH& glyph)
{
    const size_t first = std::lround(glyph.t0 * atlas.dwHeight) * atlas.dwWidth + std::lround(glyph.s0 * atlas.dwWidth);
    size_t ink = 0;
    for (size_t y = 0; y < glyph.dwHeight; ++y)
        for (size_t x = 0; x < glyph.dwWidth; ++x)
            ink += atlas.Texels()[(first + y * atlas.dwWidth + x + 1) * atlas.dwDepth - 1];
    return ink;
}

/// Reads a glyph cache and then an atlas from one file.
bool ReadBoth(tagGLYPHFONT& font, std::string_view bytes)
{
    WriteTestFile("read.bin", bytes);
    const CFileHandle pFile(pXFile->Open("read.bin"));
    return ReadGlyphCache(*font.pGlyphs, pFile.get()) && ReadGlyphAtlas(*font.pAtlas, pFile.get());
}
} // namespace

TEST_F(CGlyphTest, VectorsDoubleAndKeepTheirOrder)
{
    const CVectorHandle<int> pVector = CreateVector<int>();
    tagVECTOR<int>& vector = *pVector;
    VectorPushBack(vector, 5);
    VectorPushBack(vector, 1);
    VectorInsert(vector, 1, VectorBack(vector) + 2);
    EXPECT_EQ(VectorCapacity(vector), 4u);
    VectorInsertData(vector, 1, std::array{9, 8, 7});
    VectorPushBackData(vector, std::array{4});
    EXPECT_THAT(ItemsOf(vector), ElementsAre(5, 9, 8, 7, 3, 1, 4));

    VectorEraseRange(vector, 1, 3);
    VectorSort(vector, std::minus<>());
    VectorPopBack(vector);
    VectorSet(vector, 0, 2);
    VectorShrink(vector);
    EXPECT_THAT(ItemsOf(vector), ElementsAre(2, 3, 4, 5));
    EXPECT_EQ(VectorCapacity(vector), 4u);
    EXPECT_FALSE(VectorContains(vector, 7, std::minus<>()));
}

TEST_F(CGlyphTest, RegionsTakeTheLowestPlaceAndOfTwoTheNarrower)
{
    const CGlyphAtlasHandle pAtlas = CreateGlyphAtlas(512, 512, 1);
    EXPECT_FALSE(GetAtlasRegion(*pAtlas, 511, 1));
    EXPECT_FALSE(GetAtlasRegion(*pAtlas, 1, 511));
    EXPECT_THAT(GetAtlasRegion(*pAtlas, 11, 13), FieldsAre(1, 1, 11, 13));
    EXPECT_THAT(ItemsOf(*pAtlas->pNodes), ElementsAre(FieldsAre(1, 14, 11), FieldsAre(12, 1, 499)));

    GetAtlasRegion(*pAtlas, 491, 30);
    GetAtlasRegion(*pAtlas, 8, 13);
    EXPECT_THAT(GetAtlasRegion(*pAtlas, 8, 17), FieldsAre(503, 14, 8, 17));
    EXPECT_THAT(ItemsOf(*pAtlas->pNodes), ElementsAre(FieldsAre(1, 14, 11), FieldsAre(12, 31, 499)));
    EXPECT_THAT(GetAtlasRegion(*pAtlas, 510, 480), FieldsAre(1, 31, 510, 480));
}

TEST_F(CGlyphTest, RegionsNeverOverlap)
{
    const CGlyphAtlasHandle pAtlas = CreateGlyphAtlas(128, 128, 1);
    const std::vector<uint8_t> ones(16, 1);
    std::minstd_rand random;
    std::uniform_int_distribution side(1, 16);
    for (int i = 0; i < 400; ++i)
        SetAtlasRegion(*pAtlas, GetAtlasRegion(*pAtlas, side(random), side(random)), ones.data(), 0);
    EXPECT_EQ(std::ranges::count(pAtlas->Texels(), 1), pAtlas->dwUsed);
    EXPECT_GT(pAtlas->dwUsed, 10000u);
}

TEST_F(CGlyphTest, MetricsFollowTheFaceAtEverySize)
{
    // The face's em has 2000 units: 1610 above the baseline, 390 below it, and 400 between lines.
    for (const float fSize : {10.0f, 40.5f, 120.0f})
    {
        const CGlyphAtlasHandle pAtlas = CreateGlyphAtlas(256, 256, 1);
        const CGlyphFontHandle pFont = CreateGlyphFont(*pAtlas, FACE, fSize, OUTLINE_NONE, 0);
        ASSERT_TRUE(pFont) << fSize;
        EXPECT_NEAR(pFont->fAscender, 0.805f * fSize, 0.011f);
        EXPECT_NEAR(pFont->fDescender, -0.195f * fSize, 0.011f);
        EXPECT_NEAR(pFont->fHeight, 1.2f * fSize, 0.011f);
        EXPECT_NEAR(GetGlyph(*pFont, u'0').fAdvanceX, 0.58f * fSize, 0.02f);
    }
}

TEST_F(CGlyphTest, OutlinesAndDeeperAtlasesHoldTheSameLetter)
{
    const auto inkOfO = [](uint32_t dwDepth, int32_t iOutline) {
        const CGlyphAtlasHandle pAtlas = CreateGlyphAtlas(128, 128, dwDepth);
        const CGlyphFontHandle pFont = CreateGlyphFont(*pAtlas, FACE, 48, iOutline, 1);
        return static_cast<double>(InkOf(*pAtlas, GetGlyph(*pFont, u'O')));
    };
    const double dPlain = inkOfO(1, OUTLINE_NONE);
    EXPECT_NEAR(inkOfO(3, OUTLINE_NONE), dPlain, dPlain / 5);
    EXPECT_EQ(inkOfO(4, OUTLINE_NONE), dPlain);
    EXPECT_GT(inkOfO(1, OUTLINE_OUTSIDE), dPlain * 1.2);
    EXPECT_LT(inkOfO(1, OUTLINE_INSIDE), dPlain * 0.8);
    EXPECT_NEAR(inkOfO(1, OUTLINE_LINE), inkOfO(1, OUTLINE_OUTSIDE) - inkOfO(1, OUTLINE_INSIDE), dPlain / 10);
}

TEST_F(CGlyphTest, ACharacterWithoutRoomIsABlockAndIsNotTriedAgain)
{
    const CGlyphAtlasHandle pAtlas = CreateGlyphAtlas(24, 48, 1);
    const CGlyphFontHandle pFont = CreateGlyphFont(*pAtlas, FACE, 40, OUTLINE_NONE, 0);
    EXPECT_EQ(LoadGlyphs(*pFont, u"W.M"), 2u);
    EXPECT_EQ(GetGlyph(*pFont, u'.').code, u'.');
    EXPECT_EQ(GetGlyph(*pFont, u'W').code, GLYPH_WHITE);

    // An upload would bind the atlas.
    BindTexture(0, htexWhite);
    EXPECT_EQ(GetGlyph(*pFont, u'W').code, GLYPH_WHITE);
    EXPECT_EQ(rsCurrent.htexBound[0], htexWhite);
}

TEST_F(CGlyphTest, FontsGiveBackAllTheirMemoryAlsoWhenTheFaceIsBad)
{
    WriteTestFile("bad.ttf", std::string(4000, 'x'));
    const uint32_t dwUsed = GetPoolStats(*pFontPool).dwUsed;
    {
        const CGlyphAtlasHandle pAtlas = CreateGlyphAtlas(128, 128, 1);
        EXPECT_FALSE(CreateGlyphFont(*pAtlas, "bad.ttf", 20, OUTLINE_NONE, 0));
        EXPECT_FALSE(CreateGlyphFont(*pAtlas, "none.ttf", 20, OUTLINE_NONE, 0));
        const CGlyphFontHandle pFont = CreateGlyphFont(*pAtlas, FACE, 20, OUTLINE_OUTSIDE, 1);
        EXPECT_EQ(LoadGlyphs(*pFont, u"a Ж\u4e00"), 0u);
    }
    EXPECT_EQ(GetPoolStats(*pFontPool).dwUsed, dwUsed);
    EXPECT_THAT(ReadLog(), HasSubstr("FT_Error 0x02: unknown file format (bad.ttf)!"));
    EXPECT_THAT(ReadLog(), HasSubstr("FT_Error 0x01: cannot open resource (none.ttf)!"));
}

TEST_F(CGlyphTest, CacheFilesKeepTheirLayoutAndDamagedOnesAreRefused)
{
    const CGlyphAtlasHandle pAtlas = CreateGlyphAtlas(64, 32, 1);
    const CGlyphFontHandle pFont = CreateGlyphFont(*pAtlas, FACE, 20, OUTLINE_NONE, 0);
    const tagGLYPH& letter = GetGlyph(*pFont, u'V');
    VectorPushBack(*letter.pKerning, {u'A', -1.5f});
    {
        const CFileHandle pFile(pXFile->Create("cache.bin", 0x4000));
        ASSERT_TRUE(WriteGlyphCache(*pFont->pGlyphs, pFile.get()) && WriteGlyphAtlas(*pAtlas, pFile.get()));
    }
    const std::string bytes = ReadTestFile("cache.bin");
    constexpr size_t LETTER = 4 + 64;
    constexpr size_t ATLAS = LETTER + 64 + 8;
    ASSERT_EQ(bytes.size(), ATLAS + 32 + 12 * VectorSize(*pAtlas->pNodes) + 2048);
    const std::pair<size_t, uint32_t> fields[] = {{0, 2},
                                                  {LETTER, 'V'},
                                                  {LETTER + 8, letter.dwWidth},
                                                  {LETTER + 20, letter.iOffsetY},
                                                  {LETTER + 60, 1},
                                                  {LETTER + 64, 'A'},
                                                  {ATLAS + 4, 64},
                                                  {ATLAS + 16, pAtlas->dwUsed}};
    for (const auto& [offset, dwValue] : fields)
        EXPECT_EQ(CMemReader(AsBytes(bytes).subspan(offset)).U32(), dwValue) << offset;

    const CGlyphAtlasHandle pOtherAtlas = CreateGlyphAtlas(16, 16, 4);
    const CGlyphFontHandle pOther = CreateGlyphFont(*pOtherAtlas, FACE, 8, OUTLINE_NONE, 0);
    EXPECT_FALSE(ReadGlyphCache(*pOther->pGlyphs, nullptr));
    for (const size_t offset : {size_t{3}, size_t{4}, LETTER + 63, ATLAS + 7, ATLAS + 12, ATLAS + 31, ATLAS + 40})
        EXPECT_FALSE(ReadBoth(*pOther, std::string(bytes).replace(offset, 1, "\x7f"))) << offset;
    EXPECT_FALSE(ReadBoth(*pOther, bytes.substr(0, bytes.size() - 1)));
    EXPECT_EQ(pOtherAtlas->dwWidth, 16u);

    ASSERT_TRUE(ReadBoth(*pOther, bytes));
    EXPECT_EQ(GetGlyphKerning(GetGlyph(*pOther, u'V'), u'A'), -1.5f);
    EXPECT_EQ(InkOf(*pOtherAtlas, GetGlyph(*pOther, u'V')), InkOf(*pAtlas, letter));
    EXPECT_EQ(ItemsOf(*pOtherAtlas->pNodes), ItemsOf(*pAtlas->pNodes));
}
