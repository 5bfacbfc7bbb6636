#include "Common/Render/Textures/Texture.h"

#include "Common/Core/Environment/AppInfo.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Textures/GeneratedTextures.h"
#include "Tests/Support/ImageFiles.h"
#include "Tests/Support/RenderTest.h"

using testing::ContainsRegex;

namespace
{
/// Blocks of 4 × 4 texels in one colour.
const CBytes DXT_RED = {0x00, 0xf8, 0x00, 0xf8, 0, 0, 0, 0};
const CBytes DXT_BLUE = {0x1f, 0x00, 0x1f, 0x00, 0, 0, 0, 0};
const CBytes DXT3_ALPHA_40_PERCENT(8, 0x66);
const CBytes DXT5_ALPHA_40_PERCENT = {0x66, 0x66, 0, 0, 0, 0, 0, 0};
const CBytes ETC_GREEN = {0x00, 0xff, 0x00, 0, 0, 0, 0, 0};

CBytes Join(std::initializer_list<CBytes> pieces)
{
    CBytes bytes;
    for (const CBytes& piece : pieces)
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    return bytes;
}

CBytes SolidPng(uint32_t dwWidth, uint32_t dwHeight, const CBytes& pixel = {0, 0, 255})
{
    return EncodePng(MakeSolid(dwWidth, dwHeight, pixel));
}

GLint GetInteger(GLenum name)
{
    GLint iValue = 0;
    glGetIntegerv(name, &iValue);
    return iValue;
}

uint32_t GetWrapInGL(tagITEXINFO& texture)
{
    GLint iWrap = 0;
    BindTextureForEdit(texture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &iWrap);
    return iWrap;
}

class CTextureTest : public CRenderTest
{
protected:
    static CTextureHandle Load(const std::string& path, const CBytes& file)
    {
        WriteTestFile(path, file);
        return LoadTexture(path);
    }

    /// The colour in the middle of the picture, over black.
    uint32_t Shown(tagITEXINFO* pTexture)
    {
        Draw([&] {
            BindTexture(0, pTexture);
            DrawScreenQuad({0, 0, 64, 64}, GetPictureUV(pTexture));
        });
        return ReadPixel({32, 32});
    }
};

class CTextureFormatTest : public CTextureTest, public testing::WithParamInterface<bool>
{
    void SetUp() override
    {
        CRenderTest::SetUp();
        if (!GetParam())
            return;
        const std::string configPath = szCfgPath.CStr();
        StopEngine();
        WriteTestFile(configPath, "[Config]\r\nDisableDXT=1\r\n");
        CRenderTest::SetUp();
    }
};
} // namespace

TEST_P(CTextureFormatTest, EachOneThatTheDeviceSamplesShowsItsColor)
{
    const bool bDisableDXT = GetParam();
    ASSERT_EQ(HasCaps(RCAPS_S3TC), !bDisableDXT);
    const auto dxt = [&](uint32_t dwFormat) { return bDisableDXT ? GL_RGBA : dwFormat; };
    const std::tuple<std::string, CBytes, uint32_t, uint32_t> cases[] = {
        {"dxt1.dds", MakeDds({}, {"DXT1"}, DXT_RED), dxt(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT), TEST_RED},
        {"dxt3.dds", MakeDds({}, {"DXT3"}, Join({DXT3_ALPHA_40_PERCENT, DXT_RED})),
         dxt(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT), 0xff000066},
        {"dxt5.dds", MakeDds({}, {"DXT5"}, Join({DXT5_ALPHA_40_PERCENT, DXT_BLUE})),
         dxt(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT), 0xff660000},
        {"rgba.dds", MakeDds({}, {"", 0x41, 32, 0xff}, MakeSolid(4, 4, {255, 0, 0, 255}).samples), GL_RGBA, TEST_RED},
        {"bgra.dds", MakeDds({}, {"", 0x41, 32, 0xff0000}, MakeSolid(4, 4, {255, 0, 0, 255}).samples), GL_BGRA_EXT,
         TEST_BLUE},
        {"odd rows.dds", MakeDds({3, 3}, {"", 0x40, 24}, MakeSolid(3, 3, {0, 255, 0}).samples), GL_RGB, TEST_GREEN},
        {"etc1.etc", MakeKtx({}, GL_ETC1_RGB8_OES, {ETC_GREEN}), GL_ETC1_RGB8_OES, TEST_GREEN},
        {"odd rows too.png", SolidPng(2, 4), GL_RGB, TEST_BLUE},
        {"alpha.png", SolidPng(5, 5, {0, 255, 0, 0x66}), GL_RGBA, 0xff006600},
        {"color.jpg", EncodeJpeg(MakeSolid(9, 9, {255, 0, 0}), {2, 2}), GL_RGB, TEST_RED},
        {"grey.jpg", EncodeJpeg(MakeSolid(9, 9, {0x66})), GL_RGBA, 0xff666666},
    };
    for (const auto& [path, file, dwFormat, dwColor] : cases)
    {
        const CTextureHandle pTexture = Load(path, file);
        ASSERT_TRUE(pTexture) << path;
        EXPECT_EQ(pTexture->dwFormat, dwFormat) << path;
        EXPECT_THAT(Shown(pTexture.get()), IsColor(dwColor)) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(DisableDXT, CTextureFormatTest, testing::Bool());

TEST_F(CTextureTest, ALesserDeviceGetsSwizzledPixelsAndSmallerLevels)
{
    const CBytes levels = MakeDds({4, 4, 3}, {"DXT1"}, Join({DXT_RED, DXT_BLUE, DXT_BLUE}));
    EXPECT_THAT(Shown(Load("levels.dds", levels).get()), IsColor(TEST_RED));
    EXPECT_THAT(Shown(Load("part.dds", MakeDds({4, 4, 2}, {"DXT1"}, Join({DXT_RED, DXT_BLUE}))).get()),
                IsColor(TEST_RED));

    rsCurrent.bTexQuality = false;
    rsCurrent.dwCaps = (rsCurrent.dwCaps & ~RCAPS_BGRA) | RCAPS_PVRTC;
    const CTextureHandle pSmall = Load("levels.dds", levels);
    EXPECT_EQ(pSmall->dwWidth, 4u);
    EXPECT_THAT(Shown(pSmall.get()), IsColor(TEST_BLUE));
    const CTextureHandle pSwizzled = Load("bgra.dds", MakeDds({1, 1}, {"", 0x41, 32, 0xff0000}, {255, 0, 0, 255}));
    EXPECT_EQ(pSwizzled->dwFormat, uint32_t{GL_RGBA});
    EXPECT_THAT(Shown(pSwizzled.get()), IsColor(TEST_BLUE));
    EXPECT_THAT(Shown(Load("plain.pvr", MakePvr({1, 1}, 0x15, 24, {0, 255, 0})).get()), IsColor(TEST_GREEN));
}

TEST_F(CTextureTest, ACubeMapBindsAsOne)
{
    const CTextureHandle pCube = Load("sky.dds", MakeDds({4, 4, 1, 6}, {"DXT1"}, CBytes(6 * 8)));
    ASSERT_TRUE(pCube && pCube->bCube);
    BindTexture(2, pCube.get());
    SetAnisotropyAll(2);
    EXPECT_EQ(GetInteger(GL_TEXTURE_BINDING_CUBE_MAP), static_cast<GLint>(pCube->dwGLName));
    EXPECT_EQ(pCube->dwWrapS, uint32_t{GL_CLAMP_TO_EDGE});
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

TEST_F(CTextureTest, PicturesArePaddedToWhatTheDeviceTakes)
{
    const std::tuple<std::string, uint32_t, bool, uint32_t, uint32_t, uint32_t> cases[] = {
        {"a.png", 100, false, 104, 64, GL_CLAMP_TO_EDGE}, {"b.png", 100, true, 128, 64, GL_REPEAT},
        {"c.jpg", 301, false, 304, 60, GL_CLAMP_TO_EDGE}, {"d.jpg", 301, true, 512, 64, GL_REPEAT},
        {"e.png", 127, false, 128, 64, GL_CLAMP_TO_EDGE},
    };
    for (const auto& [path, dwImageWidth, bForcePOW2, dwWidth, dwHeight, dwWrap] : cases)
    {
        SCOPED_TRACE(path);
        rsCurrent.bForcePOW2 = bForcePOW2;
        const tagPICTURE picture = MakeWaves(dwImageWidth, 60, 3);
        const CTextureHandle pTexture = Load(path, path.ends_with("png") ? EncodePng(picture) : EncodeJpeg(picture));
        ASSERT_TRUE(pTexture);
        EXPECT_EQ(std::pair(pTexture->dwWidth, pTexture->dwHeight), std::pair(dwWidth, dwHeight));
        EXPECT_FLOAT_EQ(pTexture->fU * dwWidth, dwImageWidth);
        EXPECT_FLOAT_EQ(pTexture->fV * dwHeight, 60);
        EXPECT_EQ(pTexture->dwWrapT, dwWrap);
        EXPECT_EQ(GetWrapInGL(*pTexture), dwWrap);
    }
    EXPECT_FALSE(Load("wide.png", SolidPng(rsCurrent.iMaxTextureSize + 8, 1)));
}

TEST_F(CTextureTest, TheBestFileThatLoadsIsChosenWhateverTheExtension)
{
    const auto source = [] { return LoadTexture("v1.0/Item.tga")->dwSource; };
    WriteTestFile("v1.0/Item.jpg", EncodeJpeg(MakeWaves(8, 8, 3)));
    WriteTestFile("v1.0/Item.dds", MakeDds({}, {"ATI2"}, CBytes(16)));
    EXPECT_EQ(source(), TEXSRC_JPG);
    WriteTestFile("v1.0/Item.png", SolidPng(4, 4));
    EXPECT_EQ(source(), TEXSRC_PNG);
    WriteTestFile("v1.0/Item.dds", MakeDds({}, {"DXT1"}, DXT_RED));
    EXPECT_EQ(source(), TEXSRC_DDS);
    rsCurrent.dwCaps &= ~RCAPS_DXT5_RGBA;
    EXPECT_EQ(source(), TEXSRC_PNG);
    EXPECT_TRUE(LoadTexture("v1.0/Item"));
}

TEST_F(CTextureTest, AreSharedByNameAndFlagsUntilTheLastRelease)
{
    const uint32_t dwBefore = GetTextureCount();
    EXPECT_FALSE(LoadTexture("Missing"));
    CTextureHandle pFirst = Load("Item.png", SolidPng(4, 4));
    tagTEXDESC desc;
    CTextureHandle pSecond = LoadTexture("ITEM.PNG", 0, &desc);
    EXPECT_EQ(pFirst, pSecond);
    EXPECT_NE(LoadTexture("Item.png", TEXF_ALPHA_PASS), pFirst);
    EXPECT_EQ(GetTextureAt(dwBefore), pFirst.get());
    EXPECT_EQ(GetTextureAt(dwBefore + 1), nullptr);

    pFirst.reset();
    EXPECT_TRUE(glIsTexture(desc.dwGLName));
    pSecond.reset();
    EXPECT_FALSE(glIsTexture(desc.dwGLName));
    EXPECT_EQ(GetTextureCount(), dwBefore);
    EXPECT_EQ(AddRefTexture(nullptr).get(), htexDummy);
}

TEST_F(CTextureTest, ACountOfNoneStaysThereUntilTheTextureIsSharedAndLetGoAgain)
{
    const uint32_t dwBefore = GetTextureCount();
    tagITEXINFO* pTexture = Load("Item.png", SolidPng(4, 4)).release();
    const uint32_t dwGLName = pTexture->dwGLName;
    DropTextureRef(pTexture);
    for (void (*pfnLower)(tagITEXINFO*) : {ReleaseTexture, DropTextureRef})
    {
        pfnLower(pTexture);
        EXPECT_EQ(pTexture->nRefs, 0);
        EXPECT_EQ(GetTextureCount(), dwBefore + 1);
    }
    LoadTexture("Item.png").reset();
    EXPECT_FALSE(glIsTexture(dwGLName));
    EXPECT_EQ(GetTextureCount(), dwBefore);
}

TEST_F(CTextureTest, TheUnitCacheNeverDisagreesWithGL)
{
    CTextureHandle pFirst = Load("First.png", SolidPng(4, 4));
    CTextureHandle pOther = CreateTexture(GL_RGBA, 4, 4);
    const std::function<void()> disturbances[] = {
        [&] { SetTextureParameter(pOther.get(), GL_TEXTURE_MAG_FILTER, GL_NEAREST); },
        [&] { ClampTexture(pOther.get()); },
        [&] { CreateTexture(GL_RGB, 3, 3); },
        [&] { Load("Other.png", SolidPng(4, 4)); },
        [&] { UploadTexture(pOther.get(), CBytes(64)); },
        [&] { ReloadTexture(pFirst.get()); },
        [&] { GetFrameTexture(true); },
        [&] { SetAnisotropyAll(4); },
    };
    for (const uint32_t dwUnit : {0, 1})
    {
        for (const auto& disturb : disturbances)
        {
            BindTexture(dwUnit, pFirst.get());
            disturb();
            BindTexture(dwUnit, pFirst.get());
            ASSERT_EQ(GetInteger(GL_ACTIVE_TEXTURE), static_cast<GLint>(GL_TEXTURE0 + rsCurrent.dwActiveUnit));
            glActiveTexture(GL_TEXTURE0 + dwUnit);
            EXPECT_EQ(GetInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(pFirst->dwGLName));
            glActiveTexture(GL_TEXTURE0 + rsCurrent.dwActiveUnit);
        }
    }
    const tagITEXINFO* pReleased = pFirst.get();
    pFirst.reset();
    EXPECT_THAT(rsCurrent.htexBound, testing::Not(testing::Contains(pReleased)));
    BindTexture(1, nullptr);
    EXPECT_EQ(GetInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(htexWhite->dwGLName));
}

TEST_F(CTextureTest, BindingMindsTheCacheAndTheDebugSwitches)
{
    const CTextureHandle pBlue = Load("Blue.png", SolidPng(4, 4));
    const auto bindsForTwo = [&] {
        rsCurrent.dwTexBinds = 0;
        BindTexture(0, pBlue.get());
        BindTexture(0, pBlue.get());
        return rsCurrent.dwTexBinds;
    };
    EXPECT_EQ(bindsForTwo(), 1u);
    rsCurrent.bRebind = true;
    EXPECT_EQ(bindsForTwo(), 2u);
    rsCurrent.bRebind = false;

    rsCurrent.bCompressedOnly = true;
    EXPECT_THAT(Shown(pBlue.get()), IsColor(TEST_RED));
    EXPECT_THAT(Shown(Load("Packed.dds", MakeDds({}, {"DXT1"}, DXT_BLUE)).get()), IsColor(TEST_BLUE));
    rsCurrent.bCompressedOnly = false;
    rsCurrent.bTexture = false;
    EXPECT_THAT(Shown(pBlue.get()), IsColor(COLOR_WHITE));
}

TEST_F(CTextureTest, ReloadingTakesTheNewFileAndSurvivesALostOne)
{
    const CTextureHandle pChanged = Load("0day.png", SolidPng(4, 4));
    const CTextureHandle pLost = Load("Lost.png", SolidPng(4, 4));
    const uint32_t dwOldName = pChanged->dwGLName;
    WriteTestFile("0day.png", SolidPng(8, 8, {0, 255, 0}));
    std::filesystem::remove("Lost.png");

    ReloadAllTextures();
    EXPECT_EQ(pChanged->dwWidth, 8u);
    EXPECT_FALSE(glIsTexture(dwOldName));
    EXPECT_THAT(Shown(pChanged.get()), IsColor(TEST_GREEN));
    EXPECT_THAT(Shown(pLost.get()), IsColor(TEST_BLUE));
}

TEST_F(CTextureTest, ReloadingSparesANameThatANewContextGaveToAnotherTexture)
{
    const CTextureHandle pReloaded = Load("Reloaded.png", SolidPng(4, 4));
    const CTextureHandle pStale = Load("Stale.png", SolidPng(4, 4));
    pStale->dwGLName = pReloaded->dwGLName;
    ReloadTexture(pStale.get());
    EXPECT_THAT(Shown(pReloaded.get()), IsColor(TEST_BLUE));
}

TEST_F(CTextureTest, TheSortedDumpBeginsWithTheLargest)
{
    const CTextureHandle pSmall = CreateTexture(GL_RGB, 1000, 1000, 0, "Small");
    const CTextureHandle pLarge = CreateTexture(GL_RGBA, 2048, 2048, 0, "Large");
    DumpTextures(true);
    EXPECT_THAT(ReadLog(), ContainsRegex("compression\\):\\s+Large, 2048 x 2048, 4, 16777216 bytes, 0x1908, NOT "
                                         "compressed!\\s+Small, 1000 x 1000, 3,  3000000 bytes"));
}

TEST_F(CTextureTest, AKeptCopyAnswersForPixels)
{
    const CTextureHandle pTexture = CreateTexture(GL_RGB, 2, 1);
    EXPECT_EQ(GetTexturePixel(pTexture.get(), 1, 0), 0xffffffff);
    pTexture->pPixels.reset(new uint8_t[]{0, 0, 0, 1, 2, 3});
    EXPECT_EQ(GetTexturePixel(pTexture.get(), 1, 0), 0xff030201);
    EXPECT_EQ(GetTexturePixel(pTexture.get(), 2, 0), 0u);
}

TEST_F(CTextureTest, TheLightRampRisesAlongBothAxes)
{
    // In the middle the colour is at a half, and the alpha at a half squared.
    EXPECT_THAT(Shown(CreateLightRampTexture(64, 64, {1, 0.5f, 0}, 2).get()), IsColor(0xff00101f));
}
