#include "Common/Render/Text/Print.h"
#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Draw/Quads.h"
#include "Tests/Support/RenderTest.h"

using testing::ElementsAre;

namespace
{
constexpr const char* MINI = "Data/Res/Fnt/Mini";

class CPrintTest : public CRenderTest
{
protected:
    void SetUp() override { StartEngine("-w=320 -h=640"); }

    /// The top-left vertex of each quad that a print has drawn.
    static std::vector<tagQUADVERTEX> QuadsOf(std::string_view text, uint32_t dwColor = COLOR_WHITE)
    {
        const uint32_t dwTris = rsCurrent.dwTris;
        PrintText(0, 0, dwColor, text);
        std::vector<tagQUADVERTEX> quads((rsCurrent.dwTris - dwTris) / 2);
        for (size_t i = 0; i < quads.size(); ++i)
            quads[i] = pCurFont->pVB->Vertices<tagQUADVERTEX>()[i * VERTICES_PER_QUAD];
        return quads;
    }

    static std::vector<uint32_t> ColorsOf(std::string_view text, uint32_t dwColor)
    {
        std::vector<uint32_t> colors;
        for (const tagQUADVERTEX& quad : QuadsOf(text, dwColor))
            colors.push_back(quad.dwColor);
        return colors;
    }

    static tagVEC3 LastPosition(std::string_view text) { return QuadsOf(text).back().vPosition; }
    static float WidthOf(std::string_view text) { return MeasureText(text).fWidth; }

    RECT InkOf(const std::function<void()>& print)
    {
        Draw(print);
        return BoundsOfColor(TEST_GREEN, 128);
    }
};
} // namespace

TEST_F(CPrintTest, TheInkLiesWhereTheTextIsMeasured)
{
    const CFontScope font(nullptr, 2);
    const RECT rcInk = InkOf([] { PrintTextF(20, 30, TEST_GREEN, "%s\n%s", "H", "ЖAyЖ"); });
    const tagTEXTSIZE size = MeasureText("H\nЖAyЖ", true);
    EXPECT_NEAR(rcInk.left, 20, 2);
    EXPECT_NEAR(rcInk.right, 20 + size.fWidth, 2);
    EXPECT_NEAR(rcInk.top, 30 + 2 * 2 * size.fCenterOffset, 2);
    EXPECT_NEAR(rcInk.bottom, 30 + size.fHeight, 2);

    SetFontScale(1);
    const tagVEC2 vCenter = ToRectF(InkOf([] { PrintTextCentered({160, 300}, TEST_GREEN, "HOH", true); })).Center();
    EXPECT_NEAR(vCenter.x, 160, 1);
    EXPECT_NEAR(vCenter.y, 300, 1);
}

TEST_F(CPrintTest, TextTurnsAboutItsPivotAndMayKeepTheCallersMatrices)
{
    const RECT rcLevel = InkOf([] { PrintText(100, 200, TEST_GREEN, "Hill"); });
    const RECT rcTurned = InkOf([] { PrintTextRotated(100, 200, {100, 200, 0}, PI / 2, TEST_GREEN, "Hill"); });
    EXPECT_NEAR(rcTurned.bottom, 200 + (rcLevel.right - 100), 1);
    EXPECT_NEAR(rcTurned.left, 100 - (rcLevel.bottom - 200), 1);
    EXPECT_EQ(InkOf([] { PrintTextRotatedF(100, 200, {100, 200, 0}, PI / 2, TEST_GREEN, "H%s", "ill"); }), rcTurned);
    EXPECT_EQ(InkOf([] { PrintTextAtF(0.3125f, 0.3125f, TEST_GREEN, "H%s", "ill"); }), rcLevel);
    Draw([] { PrintTextAt3DF({100, 440, 0}, "H%s", "ill"); });
    EXPECT_EQ(BoundsOfColor(COLOR_WHITE, 128), rcLevel);

    const RECT rcWorld = InkOf([] {
        const C2DScope view(640, 640);
        const CFontScope font(nullptr, 1, FONTF_WORLD);
        PrintText(100, 200, TEST_GREEN, "Hill");
    });
    EXPECT_NEAR(rcWorld.left, rcLevel.left / 2.0, 1);
}

TEST_F(CPrintTest, AnAtlasOfAnyDepthPrintsGlyphsAndNotTheirBoxes)
{
    for (const uint32_t dwDepth : {ATLAS_DEPTH_ALPHA, ATLAS_DEPTH_RGB, ATLAS_DEPTH_RGBA})
    {
        SCOPED_TRACE(dwDepth);
        const CFontHandle pFont =
            AcquireFont(MINI, {.fSize = 100, .dwAtlasWidth = 128, .dwAtlasHeight = 128, .dwAtlasDepth = dwDepth});
        const CFontScope font(pFont.get());
        const RECT rcRing = InkOf([] { PrintTextAtF(0.25f, 0.5f, TEST_GREEN, "O"); });
        const int32_t y = (rcRing.top + rcRing.bottom) / 2;
        EXPECT_NEAR(rcRing.left, 85, 5);
        EXPECT_THAT(ReadPixel({rcRing.left + 4, y}), IsColor(TEST_GREEN));
        EXPECT_THAT(ReadPixel({(rcRing.left + rcRing.right) / 2, y}), IsColor(COLOR_BLACK));
    }
}

TEST_F(CPrintTest, DrawingGoesOnAfterAPrintAsBeforeIt)
{
    Draw2D([] {
        PrintText(0, 0, TEST_GREEN, "text");
        FillRect({100, 100, 110, 120}, TEST_RED);
    });
    EXPECT_THAT(BoundsOfColor(TEST_RED), testing::FieldsAre(100, 100, 110, 120));
}

TEST_F(CPrintTest, ControlCharactersColourMoveScaleAndBlink)
{
    EXPECT_THAT(ColorsOf("A\x06\u00ff\u0080\u0100"
                         "B\x07"
                         "C\x06"
                         "ab",
                         0x40112233),
                ElementsAre(0x40112233, 0x400080ff, 0x40112233));
    EXPECT_EQ(WidthOf("A\x06xyz\x04\r"
                      "B\x06x"),
              WidthOf("AB"));
    EXPECT_GT(LastPosition("\x04\x04WW").x, LastPosition("WW").x + 3);
    EXPECT_EQ(LastPosition("\x04\x05WW"), LastPosition("WW"));

    pTimer->dwTicks = 89;
    EXPECT_EQ(LastPosition("a\x02"
                           "bb\x03"
                           "c"),
              LastPosition("abbc"));
    pTimer->dwTicks = 90;
    EXPECT_EQ(LastPosition("a\x02"
                           "bb\x03"
                           "c"),
              LastPosition("ac"));

    const CFontScope font(nullptr, 2);
    const CScopedValue exact(bTextPixelSnap, false);
    EXPECT_FLOAT_EQ(LastPosition("\tA").x, LastPosition("  A").x);
    EXPECT_FLOAT_EQ(LastPosition("A\nA").y, LastPosition("A").y - GetFontLineHeight());
    EXPECT_EQ(MeasureText("A\n").fHeight, MeasureText("A").fHeight);
    EXPECT_THAT(MeasureText(""), testing::FieldsAre(0, 0, pCurFont->pGlyphFont->fAscender / 2));
}

TEST_F(CPrintTest, ControlCharactersWithoutAMeaningDrawAndMeasureNothingAndTheOthersAreGlyphs)
{
    std::vector<char> silent = {'\x01'};
    for (char unit = '\x0e'; unit < ' '; ++unit)
        silent.push_back(unit);
    for (const char unit : silent)
    {
        const std::string text = {'A', unit, 'B'};
        EXPECT_EQ(WidthOf(text), WidthOf("AB")) << int{unit};
        EXPECT_EQ(QuadsOf(text).size(), 2u) << int{unit};
        EXPECT_EQ(LastPosition(text), LastPosition("AB")) << int{unit};
    }
    for (const char unit : {'\b', '\v', '\f'})
        EXPECT_EQ(QuadsOf(std::string{'A', unit, 'B'}).size(), 3u) << int{unit};
}

TEST_F(CPrintTest, ShadowAndOutlineTakeTheirPlaceInTheOrderAndTheTextsAlpha)
{
    constexpr uint32_t TEXT = 0x80ffffff;
    constexpr uint32_t SHADOW = 0x80101010;
    constexpr uint32_t OUTLINE = 0x80000000;
    const std::tuple<int32_t, float, float, std::vector<uint32_t>> cases[] = {
        {OUTLINE_LINE, 24, 2, {SHADOW, TEXT, OUTLINE}},
        {OUTLINE_OUTSIDE, 48, 2, {SHADOW, OUTLINE, TEXT}},
        {OUTLINE_INSIDE, 72, 3, {SHADOW, TEXT}}};
    for (const auto& [iType, fSize, fOffset, colors] : cases)
    {
        const CFontHandle pFont =
            AcquireFont(MINI, {.fSize = fSize, .iOutlineType = iType, .fOutlineThickness = 1, .dwFlags = FONTF_SHADOW});
        const CFontScope font(pFont.get());
        EXPECT_EQ(ColorsOf("A", TEXT), colors);
        SetFontFlags(FONTF_SHADOW);
        const std::vector<tagQUADVERTEX> quads = QuadsOf("A");
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_EQ(quads[0].vPosition - quads[1].vPosition, (tagVEC3{fOffset, -fOffset, 0}));
    }
}

TEST_F(CPrintTest, ALongTextIsCutAtTheUnitsAndTheQuadsThatFit)
{
    const std::string text(5000, 'i');
    EXPECT_EQ(QuadsOf(text).size(), MAX_TEXT_UNITS);
    SetFontFlags(FONTF_SHADOW);
    EXPECT_EQ(QuadsOf(text).size(), MAX_TEXT_QUADS);
}

TEST_F(CPrintTest, KerningAppliesOnlyWhileItIsOn)
{
    const float fLoose = WidthOf("AVA");
    EXPECT_EQ(GetCharKerning(u'V', u'A'), 0);
    SetTextKerning(true);
    RebuildFontKerning();
    SetTextKerning(false);
    EXPECT_NEAR(GetCharKerning(u'V', u'A'), -1.5, 1);
    EXPECT_LT(WidthOf("AVA"), fLoose);
    EXPECT_LT(LastPosition("AV").x, LastPosition("A\rV").x);
    // A control character without a meaning parts the pair where it is drawn, not where it is measured.
    EXPECT_EQ(LastPosition("A\x01V"), LastPosition("A\rV"));
    EXPECT_EQ(WidthOf("A\x01V"), WidthOf("AV"));
}

TEST_F(CPrintTest, WrappingBreaksAtTheLastPlaceThatFits)
{
    const float fWidth = WidthOf("mmm mmm ") + 2;
    const std::pair<const char*, const char*> cases[] = {
        {"mmm mmm mmm mmm mmm", "mmm mmm\nmmm mmm\nmmm"},
        {"m|mmm mmm", "m\nmmm mmm"},
        {"m mmmmmmmmmmmm m", "m\nmmmmmmmmmmmm\nm"},
        {"жжжжж\tжжжжж", "жжжжж\nжжжжж"},
        {"mmmm\u3002mmmm", "mmmm\nmmmm"},
        {"mmm\x06| | mmm\x06 ", "mmm\x06| | mmm\x06 "},
        {"half \xd0", "half "},
    };
    for (const auto& [szText, szExpected] : cases)
    {
        CText<64> szWrapped = szText;
        EXPECT_EQ(WrapText(szWrapped.Buffer(), fWidth), std::string_view(szExpected).size());
        EXPECT_EQ(szWrapped.View(), szExpected);
    }
}

TEST_F(CPrintTest, KnownGlyphsCostOneDrawAndNoAllocation)
{
    const CFontHandle pFont = AcquireFont(MINI, {.iOutlineType = OUTLINE_OUTSIDE, .fOutlineThickness = 1});
    const auto useText = [&] {
        const CFontScope font(pFont.get(), 1.5f, FONTF_SHADOW | FONTF_OUTLINE);
        CText<64> szText = "Найди the lost key";
        WrapText(szText.Buffer(), 100);
        PrintTextCentered({100, 100}, COLOR_WHITE, szText);
    };
    useText();
    const uint32_t dwAllocs = OSEnv.dwAllocs;
    const uint32_t dwBinds = rsCurrent.dwTexBinds;
    useText();
    EXPECT_EQ(OSEnv.dwAllocs, dwAllocs);
    EXPECT_EQ(rsCurrent.dwTexBinds, dwBinds + 1) << "Every flush of the queue binds the atlas anew.";
}
