#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/IniFile.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Text/Print.h"
#include "Tests/Support/EngineTest.h"

namespace
{
constexpr const char* MINI = "Data/Res/Fnt/Mini";

using CFontsTest = CEngineTest;
} // namespace

TEST_F(CFontsTest, TheDefaultFontGrowsWithTheScreenAndHasASmallAtlas)
{
    for (const auto& [options, fSize] : {std::pair("-w=1920 -h=1080", 40.5f), {"-w=400 -h=320", 12.0f}})
    {
        StopEngine();
        StartEngine(options);
        EXPECT_EQ(pCurFont->fSize, fSize);
        EXPECT_EQ(pCurFont->pAtlas->dwWidth, 256u);
    }
    EXPECT_EQ(GetTextureName(pCurFont->pAtlas->pTexture.get()), "Data/Res/Fnt/Mini12");
}

TEST_F(CFontsTest, FontsAreSharedByNameSizeAndOutline)
{
    CFontHandle pFont = AcquireFont(MINI, {.fSize = 32});
    CFontHandle pSame = AcquireFont("data/res/fnt/mini", {.fSize = 32, .dwAtlasWidth = 64, .dwFlags = FONTF_SHADOW});
    const CFontHandle pOutlined = AcquireFont(MINI, {.fSize = 32, .iOutlineType = OUTLINE_LINE});
    EXPECT_EQ(pSame, pFont);
    EXPECT_EQ(pOutlined->dwFlags, FONTF_OUTLINE);
    EXPECT_FALSE(AcquireFont("Missing"));
    EXPECT_EQ(llFonts.nCount, 3);

    pSame.reset();
    EXPECT_EQ(llFonts.nCount, 3);
    SelectFont(pFont.get());
    pFont.reset();
    EXPECT_EQ(llFonts.nCount, 2);
    EXPECT_EQ(pCurFont, GetFirstFont());

    EXPECT_EQ(GetFont(MINI), GetFirstFont());
    EXPECT_EQ(GetFont("Data/Res/Fnt/Mini18")->fSize, 18);
    EXPECT_EQ(ReleaseFont(GetFirstFont()), nullptr);
    EXPECT_EQ(pCurFont, pOutlined.get());
}

TEST_F(CFontsTest, ScopesAndTheOverlayFontGoBackToWhatWasThere)
{
    const CFontHandle pFont = AcquireFont(MINI, {.fSize = 30, .dwFlags = FONTF_SHADOW});
    {
        const CFontScope scope(pFont.get(), 2, 0);
        EXPECT_EQ(SelectOverlayFont(true), GetFirstFont());
        EXPECT_EQ(SelectOverlayFont(false), pFont.get());
        EXPECT_FLOAT_EQ(GetFontLineHeight(), 72);
        EXPECT_EQ(pFont->dwFlags, 0u);
    }
    EXPECT_EQ(pCurFont, GetFirstFont());
    EXPECT_EQ(pFont->fScale, 1);
    EXPECT_EQ(pFont->dwFlags, FONTF_SHADOW);
}

TEST_F(CFontsTest, AReloadTakesTheLanguagesFileAndSurvivesAMissingOne)
{
    std::filesystem::copy("Data/Res/Fnt/Mini.ttf", "Data/Res/Fnt/Minide.ttf");
    std::filesystem::copy("Data/Res/Fnt/Mini.ttf", "Gone.ttf");
    const CFontHandle pGone = AcquireFont("Gone");
    const CFontScope scope(pGone.get());
    std::filesystem::remove("Gone.ttf");
    OSEnv.szLang = "de";
    ReloadFonts();

    EXPECT_EQ(GetFirstFont()->pGlyphFont->szFile.View(), "Data/Res/Fnt/Minide.ttf");
    EXPECT_EQ(pCurFont, pGone.get());
    const uint32_t dwTris = rsCurrent.dwTris;
    PrintText(0, 0, COLOR_WHITE, "text");
    EXPECT_EQ(rsCurrent.dwTris, dwTris);
    EXPECT_EQ(MeasureText("text").fHeight, 0);
}

TEST_F(CFontsTest, PreloadingFillsBothGlyphFonts)
{
    const CFontHandle pFont = AcquireFont(MINI, {.iOutlineType = OUTLINE_OUTSIDE, .fOutlineThickness = 1});
    CIniFile ini;
    ini.Parse("[ru]\none=Да\ntwo=%s\n[en]\nthree=z\n");
    EXPECT_EQ(ini.PreloadSection("ru", *pFont), 2u);
    EXPECT_TRUE(FindGlyph(*pFont->pOutlineFont, u'Д') && FindGlyph(*pFont->pGlyphFont, u'%'));
    EXPECT_FALSE(FindGlyph(*pFont->pGlyphFont, u'z'));
    EXPECT_EQ(pFont->dwFlags, FONTF_OUTLINE);

    const CFontScope scope(pFont.get());
    const auto fWidth = static_cast<float>(GetGlyph(*pFont->pGlyphFont, u's').dwWidth);
    EXPECT_EQ(PreloadGlyphs(u"sz", true), 0u);
    EXPECT_TRUE(FindGlyph(*pFont->pOutlineFont, u'z'));
    EXPECT_EQ(GetGlyph(*pFont->pOutlineFont, u's').fAdvanceX, 1.25f * fWidth);
}
