/*
 * Drives image dialogs through whole frames and checks the events they report and the pixels they
 * leave. A test writes a dialog description with `Open`, which builds the dialog from it, and then
 * steps frames or sends input; the game hooks set in `SetUp` pass each frame on to the dialog.
 * What the dialog says comes back through the callback made by `Recorder` and gathers in `events`,
 * while `DrawnIn` finds what was drawn by its colour. The pictures are therefore solid, each in a
 * colour of its own. A dialog has to be open before the first frame is stepped.
 */
#include "Common/Interface/Dialogs/ImageDialog.h"

#include "Common/Core/Config/Language.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Interface/Widgets/ImageButton.h"
#include "Common/Interface/Widgets/ImageProgress.h"
#include "Common/Interface/Widgets/ImageTable.h"
#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Text/Print.h"
#include "Tests/Support/RenderTest.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace
{
// One call of the dialog's callback. A call without a widget is recorded with widget 0, so
// `tagEVENT{DLG_EVENT_BACK}` matches it as it stands.
struct tagEVENT
{
    uint32_t dwEvent = 0;
    uint32_t dwWidget = 0;
    uint32_t dwParam = 0;

    bool operator==(const tagEVENT&) const = default;
};

/// Unless a test says otherwise the canvas is the screen, so positions in a description are window pixels.
class CImageDialogTest : public CRenderTest
{
protected:
    void SetUp() override
    {
        StartEngine();
        WriteSolidPng("Dlg/Red.png", TEST_RED, {100, 50});
        WriteSolidPng("Dlg/Green.png", TEST_GREEN, {100, 50});
        WriteSolidPng("Dlg/Blue.png", TEST_BLUE, {100, 50});
        WriteSolidPng("Dlg/Panel.png", COLOR_BLACK, {400, 200});
        // Both hooks follow `pDialog` without checking it, so a test that opens no dialog must not
        // step a frame.
        testGame.onUpdate = [this] { pDialog->Update(); };
        testGame.onRender = [this] { pDialog->Render(COLOR_WHITE); };
    }

    void TearDown() override
    {
        // The hooks go first because they reach into the dialog, and the dialog goes before the
        // engine that its pictures were loaded with.
        testGame = {};
        pDialog.reset();
        StopEngine();
    }

    // `bAnswer` is read at the time of the call, so a test can change the answer between two
    // inputs. The record is held by reference and has to outlive the dialog.
    CDialogCallback Recorder(std::vector<tagEVENT>& record)
    {
        return [this, &record](CImageDialog&, CImage* pWidget, uint32_t dwEvent, uint32_t dwParam) {
            record.push_back({dwEvent, pWidget ? pWidget->dwId : 0, dwParam});
            return bAnswer;
        };
    }

    // The new dialog is built before the old one is destroyed, and `events` is not cleared, so it
    // runs on over several calls. The lines hold kind and id, flags, position, box size, text
    // offset, one more number, the text's name or `-`, and the pictures.
    void Open(const std::string& lines, const std::string& canvas = "1136 640")
    {
        WriteTestFile("Dlg/Test.ini", "[Canvas]\nCanvas=" + canvas + "\n[Dialog]\n" + lines);
        pDialog = std::make_unique<CImageDialog>("Dlg/Test.ini", Recorder(events));
    }

    // Only for ids that the test has put into the description, as a missing widget would be
    // dereferenced.
    CImage& Widget(uint32_t dwId) const { return *pDialog->FindWidget(dwId); }

    /// The box around what is drawn in this colour on the next frame.
    RECT DrawnIn(uint32_t dwColor, int iTolerance = 8)
    {
        StepFrames();
        return BoundsOfColor(dwColor, iTolerance);
    }

    std::vector<tagEVENT> events;
    bool bAnswer = true;
    std::unique_ptr<CImageDialog> pDialog;
};
} // namespace

TEST_F(CImageDialogTest, LaysWidgetsOutByTheirKindAndFlags)
{
    struct tagCASE
    {
        const char* szCanvas;
        const char* szKindAndFlags;
        tagFRECT rcPixels;
    };
    // Half the screen's width makes the aspect factor 2, and half its height 0.5.
    const tagCASE cases[] = {
        {"1136 640", "bUTTON=1 0", {40, 20, 140, 70}},   {"568 640", "Bkgd=1 0", {80, 20, 180, 70}},
        {"1136 320", "Bkgd=1 0", {40, 40, 140, 90}},     {"568 640", "Bkgd=1 1", {80, 20, 280, 70}},
        {"568 640", "Bkgd=1 3", {80, 20, 180, 70}},      {"568 640", "Button=1 10", {40, 20, 180, 70}},
        {"1136 320", "Button=1 10", {40, 20, 140, 90}},  {"568 640", "Button=1 20", {580, 170, 680, 220}},
        {"568 640", "Bkgd=1 30", {80, 20, 180, 70}},     {"1136 640", "Check=1 0", {40, 20, 280, 70}},
        {"1136 640", "Progress=1 0", {40, 20, 280, 70}},
    };
    for (const tagCASE& test : cases)
    {
        SCOPED_TRACE(std::string(test.szCanvas) + ", " + test.szKindAndFlags);
        Open(std::string(test.szKindAndFlags) + " 40 20 300 200 0 0 1 - Red Missing", test.szCanvas);
        // `rcBox` is in fractions of the screen, hence the factors 1136 and 640. The second
        // picture, `Missing`, has no file, which must not disturb the layout.
        const tagFRECT& rc = Widget(1).rcBox;
        EXPECT_NEAR(rc.left * 1136, test.rcPixels.left, 0.01);
        EXPECT_NEAR(rc.top * 640, test.rcPixels.top, 0.01);
        EXPECT_NEAR(rc.right * 1136, test.rcPixels.right, 0.01);
        EXPECT_NEAR(rc.bottom * 640, test.rcPixels.bottom, 0.01);
    }
}

TEST_F(CImageDialogTest, TextGrowsWithTheScreenButNeverShrinks)
{
    Open("", "1024 768");
    // (1136 / 1024) / (640 / 768) = 1.33125. The height ratio alone is 0.83 here, and the text
    // scale is held at 1.
    EXPECT_FLOAT_EQ(fDialogAspect, 1.33125f);
    EXPECT_EQ(fDialogTextScale, 1);
    Open("", "284 320");
    // The screen is 4 times as wide as this canvas and 2 times as high; the text takes the 2.
    EXPECT_EQ(fDialogTextScale, 2);
}

TEST_F(CImageDialogTest, SkipsWhatItCannotUseAndSaysSo)
{
    // One line for each reason to skip: an unknown kind, a number too few, and a picture name of
    // 64 characters. The last line shows that text and pictures may be left out altogether.
    Open("Slider=1 0 0 0 0 0 0 0 1 - Red\n"
         "Button=2 0 0 0 0 0 0 0\n"
         "Button=3 0 0 0 0 0 0 0 1 - " +
         std::string(64, 'x') + "\nButton=4 0 0 0 0 0 0 0 1\n");
    ASSERT_NE(pDialog->GetFirstWidget(), nullptr);
    EXPECT_EQ(pDialog->GetFirstWidget()->dwId, 4u);
    EXPECT_THAT(ReadLog(), AllOf(HasSubstr("skipping Button=2"), HasSubstr("skipping Button=3")));

    // Nothing, a single number, a zero and a negative size: each leaves the dialog without widgets
    // and the design width at 1136.
    for (const char* szCanvas : {"", "800", "0 600", "800 -1"})
    {
        Open("Button=1 0 0 0 0 0 0 0 1 - Red", szCanvas);
        EXPECT_EQ(pDialog->GetFirstWidget(), nullptr) << szCanvas;
        EXPECT_EQ(dwDialogDesignW, 1136u);
    }
    EXPECT_THAT(ReadLog(), HasSubstr("no usable canvas"));
}

TEST_F(CImageDialogTest, TakesTextsFromTheTableAndCutsThemBetweenCharacters)
{
    std::string longText;
    // The letter takes two bytes in UTF-8, and `size` counts bytes, so this makes 150 letters.
    while (longText.size() < 300)
        longText += "я";
    pTexts = std::make_unique<CIniFile>();
    pTexts->Parse("[" + std::string(OSEnv.szLang) + "]\nIDS_TWO=One|Two\nIDS_LONG=" + longText);
    Open("Bkgd=1 0 0 0 0 0 0 0 1 IDS_TWO\nBkgd=2 0 0 0 0 0 0 0 1 IDS_LONG\nBkgd=3 0 0 0 0 0 0 0 1 IDS_NONE");

    // The bar in the table's text stands for a line break.
    EXPECT_EQ(Widget(1).szText.View(), "One\nTwo");
    // 254 bytes are 127 whole letters; one byte more would cut the next letter in half.
    EXPECT_EQ(Widget(2).szText.View(), longText.substr(0, 254));
    EXPECT_TRUE(Widget(3).szText.Empty());
}

TEST_F(CImageDialogTest, AButtonReportsBothPointersAndShowsItsState)
{
    Open("Button=1 0 100 100 0 0 0 0 1 - Red Green Blue");
    constexpr RECT BUTTON = {100, 100, 200, 150};
    EXPECT_EQ(DrawnIn(TEST_RED), BUTTON);
    StepFrames(30);

    PressAt({150, 120});
    EXPECT_EQ(BoundsOfColor(TEST_GREEN), BUTTON);
    Send(WM_RBUTTONDOWN, 0, PackPoint({150, 120}));
    ReleaseAt({150, 120});
    Send(WM_RBUTTONUP, 0, PackPoint({150, 120}));
    PressAt({150, 120});
    // The button ends at 200, so this release falls just outside it and adds no report: six inputs
    // after the first press give only four more events.
    MoveTo({201, 120});
    ReleaseAt({201, 120});

    const auto report = [](uint32_t dwBits) { return tagEVENT{DLG_EVENT_WIDGET, 1, dwBits}; };
    EXPECT_THAT(events,
                ElementsAre(report(IMGIN_DOWN), report(IMGIN_DOWN | IMGIN_DOWN2), report(IMGIN_UP | IMGIN_DOWN2),
                            report(IMGIN_UP2), report(IMGIN_DOWN | IMGIN_DOUBLE)));

    pDialog->SetWidgetState(1, IMG_STATE_DISABLED);
    // Colours keep red in their lowest byte, so this is blue at half brightness: the third
    // picture, dimmed.
    EXPECT_EQ(DrawnIn(0xff7f0000), BUTTON);
}

TEST_F(CImageDialogTest, InputSkipsHiddenAndDisabledWidgetsAndStopsWhenTheCallbackSaysSo)
{
    // All four buttons lie on top of each other at the origin, so a press at (10, 10) is inside
    // each of them. The first is hidden by its flag, the second gets disabled below.
    Open("Button=1 800000 0 0 0 0 0 0 1 - Green\nButton=2 0 0 0 0 0 0 0 1 - Red\n"
         "Button=3 0 0 0 0 0 0 0 1 - Red\nButton=4 0 0 0 0 0 0 0 1 - Red");
    pDialog->SetWidgetState(2, IMG_STATE_DISABLED);
    const auto reported = [](uint32_t dwId) { return testing::Field(&tagEVENT::dwWidget, dwId); };

    PressAt({10, 10});
    bAnswer = false;
    ReleaseAt({10, 10});
    // The press goes to 3 and, as the callback answers true, on to 4. The release ends at 3
    // because the answer is false by then.
    EXPECT_THAT(events, ElementsAre(reported(3), reported(4), reported(3)));
}

TEST_F(CImageDialogTest, ACheckBoxFlipsOnTheReleaseAlsoOverItsLabel)
{
    Open("Check=1 0 100 100 0 0 0 0 1 - Red Green");
    // The picture ends at 200, but the widget is 2.4 pictures wide and reaches to 340, so this is
    // on the label.
    PressAt({300, 120});
    EXPECT_THAT(ReadPixel({150, 120}), IsColor(TEST_RED));
    ReleaseAt({300, 120});
    EXPECT_TRUE(pDialog->GetWidgetToggle(1));
    EXPECT_THAT(ReadPixel({150, 120}), IsColor(TEST_GREEN));
    Tap({150, 120});
    EXPECT_THAT(ReadPixel({150, 120}), IsColor(TEST_RED));
}

TEST_F(CImageDialogTest, RadioButtonsExcludeOnlyTheirOwnSet)
{
    Open("Radio=1 10000000 0 0 0 0 0 0 1\nRadio=2 20000000 0 0 0 0 0 0 1\n"
         "Check=3 10000000 0 0 0 0 0 0 1\nRadio=4 10000100 0 0 0 0 0 0 1");
    for (uint32_t dwId = 1; dwId <= 5; ++dwId)
        pDialog->SetWidgetToggle(dwId, true);
    // Radio 4 shares its set digit with radio 1 and is switched on later, which switches 1 off.
    // Radio 2 is in another set, and 3 is a check box, which the set does not touch. There is no
    // widget 5: setting it does nothing and asking gives false.
    for (uint32_t dwId = 1; dwId <= 5; ++dwId)
        EXPECT_EQ(pDialog->GetWidgetToggle(dwId), dwId != 1 && dwId != 5) << dwId;
}

TEST_F(CImageDialogTest, HandsOverTheBackKeyAndACharacterOnce)
{
    Open("");
    OSEnv.bBackKey = false;
    PressKey(VK_ESCAPE);
    OSEnv.dwDialogChar = 'q';
    // The second frame would report the character again if the first had not used it up.
    StepFrames(2);
    EXPECT_THAT(events, ElementsAre(tagEVENT{DLG_EVENT_BACK}, tagEVENT{DLG_EVENT_CHAR, 0, 'q'}));
}

TEST_F(CImageDialogTest, TheStackSurvivesTheLossOfAnyDialog)
{
    // Declared before the dialogs, and so destroyed after them, because a dialog still calls its
    // callback while it goes.
    std::array<std::vector<tagEVENT>, 3> heard;
    std::array<std::unique_ptr<CImageDialog>, 3> dialogs;
    for (size_t i = 0; i < dialogs.size(); ++i)
    {
        dialogs[i] = std::make_unique<CImageDialog>("", Recorder(heard[i]));
        EXPECT_TRUE(dialogs[i]->Push());
    }

    // Taking one out of the middle leaves the top alone. When the top goes next, the stack must
    // fall back to dialog 0 and not to the one already destroyed.
    dialogs[1].reset();
    EXPECT_EQ(OSEnv.pDialogTop, dialogs[2].get());
    dialogs[2].reset();
    EXPECT_EQ(OSEnv.pDialogTop, dialogs[0].get());
    // Dialog 0 has heard both events as well, although it is still the top.
    EXPECT_THAT(heard, testing::Each(ElementsAre(tagEVENT{DLG_EVENT_PUSHED}, tagEVENT{DLG_EVENT_POPPED})));

    // It is on the stack already, and a single `Pop` empties the stack afterwards, so a repeated
    // push does not put it there twice.
    dialogs[0]->Push();
    dialogs[0]->Pop();
    EXPECT_EQ(OSEnv.pDialogTop, nullptr);
}

TEST_F(CImageDialogTest, ButtonsPopInOneAfterAnotherAndShrinkAway)
{
    Open("Button=1 1000000 100 100 0 0 0 0 1 - Red\nButton=2 1000000 400 100 0 0 0 0 1 - Green");
    pDialog->StaggerButtons(1, -1.25f);
    // On its way in a button grows past its own size, to about 110 for a picture 100 wide. The
    // second one runs 1.25 behind the first and does not show yet.
    EXPECT_NEAR(DrawnIn(TEST_RED).Width(), 110, 1);
    EXPECT_EQ(BoundsOfColor(TEST_GREEN), RECT{});

    StepFrames(80);
    EXPECT_EQ(BoundsOfColor(TEST_GREEN), (RECT{400, 100, 500, 150}));

    // A negative speed plays the same animation backwards. The speed is shared by all widgets, so
    // it is put back at the end of the scope.
    const CScopedValue backward(fImageAnimSpeed, -0.05f);
    pDialog->StaggerButtons(1, 0);
    StepFrames(25);
    EXPECT_EQ(BoundsOfColor(TEST_RED), RECT{});
}

TEST_F(CImageDialogTest, AWidgetScalesAboutItsCornerAndIsBlankOnceReleased)
{
    Open("Button=1 0 100 100 0 0 0 0 1 - Red");
    Widget(1).ScaleSize(2);
    EXPECT_EQ(DrawnIn(TEST_RED, 128), (RECT{100, 100, 300, 200}));
    EXPECT_NEAR(Widget(1).rcBox.right * 1136, 300, 0.01);

    const uint32_t dwTextures = GetTextureCount();
    Widget(1).Release();
    EXPECT_EQ(DrawnIn(TEST_RED), RECT{});
    EXPECT_EQ(GetTextureCount(), dwTextures - 1);
}

TEST_F(CImageDialogTest, AProgressBarFillsItsShareStopsAtFullAndIsEmptyWithoutAMaximum)
{
    Open("Progress=1 0 100 100 0 0 0 0 1 - Panel");
    // The bar lies inside the 400 x 200 picture, 4 pixels from its sides and 27 from its top and
    // bottom.
    constexpr RECT FULL = {104, 127, 496, 273};
    const struct
    {
        uint32_t dwValue, dwMax;
        RECT rcBar;
    } cases[] = {{1, 4, {104, 127, 202, 273}}, {4, 4, FULL}, {5, 4, FULL}, {UINT32_MAX, 1, FULL}, {1, 0, {}}};
    for (const auto& each : cases)
    {
        pDialog->SetProgressColor(1, each.dwValue, each.dwMax, TEST_GREEN & 0xffffff);
        EXPECT_EQ(DrawnIn(TEST_GREEN), each.rcBar) << each.dwValue << " of " << each.dwMax;
    }
}

TEST_F(CImageDialogTest, ALabelBesideItsPictureKeepsToOneLineFromItsStart)
{
    Open("Check=1 0 100 100 0 0 0 0 1 - Red Green\nCheck=2 300 100 300 0 0 0 0 1 - Red Green");
    // The two differ in flags 300, which centre a text inside its picture but leave a label beside
    // it where it is.
    for (const uint32_t dwId : {1, 2})
    {
        SCOPED_TRACE(dwId);
        pDialog->SetWidgetColorText(dwId, TEST_GREEN, "HHH");
        const RECT rcWord = DrawnIn(TEST_GREEN);
        pDialog->SetWidgetText(dwId, "HHH HHH HHH HHH");
        const RECT rcLabel = DrawnIn(TEST_GREEN);
        // Clears this label, or its green would count in the bounds of the next check box.
        pDialog->SetWidgetText(dwId, "");

        EXPECT_NEAR(rcLabel.left, 215, 3) << "1.15 pictures from the picture's left";
        EXPECT_EQ(rcLabel.left, rcWord.left);
        // Four words as high as one word are still on one line; wider than three words, they are
        // all there.
        EXPECT_EQ(rcLabel.Height(), rcWord.Height());
        EXPECT_GT(rcLabel.Width(), 3 * rcWord.Width());
    }
}

TEST_F(CImageDialogTest, TextIsWrappedAndCentredInItsPicture)
{
    Open("Bkgd=1 300 100 100 0 0 0 0 1 - Panel");
    pDialog->SetWidgetColorText(1, TEST_GREEN, "HHH");
    const RECT rcLine = DrawnIn(TEST_GREEN);
    // The panel runs from 100 to 500 and from 100 to 300, so its middle is (300, 200).
    EXPECT_NEAR(ToRectF(rcLine).Center().x, 300, 3);
    EXPECT_NEAR(ToRectF(rcLine).Center().y, 200, 6);

    pDialog->SetWidgetText(1, "HHHH HHHH HHHH HHHH HHHH HHHH HHHH HHHH HHHH HHHH");
    const RECT rcWrapped = DrawnIn(TEST_GREEN);
    EXPECT_LT(rcWrapped.Width(), 400);
    EXPECT_GT(rcWrapped.Height(), 2 * rcLine.Height());

    pDialog->SetWidgetFlags(1, IMGF_NO_WRAP);
    EXPECT_GT(DrawnIn(TEST_GREEN).Width(), 400);
}

TEST_F(CImageDialogTest, AFittedLineKeepsTheMarginOfItsStartByGettingSmaller)
{
    // The text offset of 0.1 is a share of the picture's width: 40 of 400 pixels, so the line
    // starts at 140.
    Open("Bkgd=1 4008000 100 100 0 0 0.1 0 1 - Panel");
    pDialog->SetWidgetColorText(1, TEST_GREEN, "HHH");
    EXPECT_TRUE(Widget(1).HoldsLine("HHH"));
    const RECT rcShort = DrawnIn(TEST_GREEN);

    const std::string longLine(40, 'H');
    EXPECT_FALSE(Widget(1).HoldsLine(longLine));
    pDialog->SetWidgetText(1, longLine);
    const RECT rcLong = DrawnIn(TEST_GREEN);
    EXPECT_NEAR(rcLong.left, rcShort.left, 3);
    EXPECT_NEAR(rcLong.right, 500 - 40, 8) << "the picture's width less the 40 pixels of margin at its left";
    EXPECT_LT(rcLong.Height(), rcShort.Height());

    pDialog->ClearWidgetFlags(1, IMGF_FIT_LINE);
    EXPECT_GT(DrawnIn(TEST_GREEN).right, 500);
}

TEST_F(CImageDialogTest, AShadowComesNearerWhenPressedAndLeavesTheFontAsItWas)
{
    // The shadow is black like the empty screen and would not be found there, so a white ground is
    // laid under the dialog.
    testGame.onRender = [this] {
        DrawScreenFade(SCREEN_FADE_FULL, COLOR_WHITE);
        pDialog->Render(COLOR_WHITE);
    };
    WriteSolidPng("Dlg/Big.png", TEST_RED, {200, 200});
    Open("Button=1 100000 100 100 0 0 0 0 2 - Big Big Big");
    // The shadow is as large as the picture and lies 4 pixels right of it and 6 below; pressing
    // halves both.
    EXPECT_EQ(DrawnIn(COLOR_BLACK), (RECT{104, 106, 304, 306}));
    PressAt({150, 150});
    EXPECT_EQ(DrawnIn(COLOR_BLACK), (RECT{102, 103, 302, 303}));

    SetFontFlags(FONTF_OUTLINE);
    pDialog->SetWidgetText(1, "H");
    EXPECT_NE(DrawnIn(dwTextShadowColor, 2), RECT{});
    // Drawing the text changes the shared font's flags and scale for its own use and has to put
    // back what the caller had set.
    EXPECT_EQ(pCurFont->dwFlags, FONTF_OUTLINE);
    EXPECT_EQ(pCurFont->fScale, 1);

    pDialog->SetWidgetState(1, IMG_STATE_DISABLED);
    EXPECT_EQ(DrawnIn(COLOR_BLACK, 32), RECT{});
}

TEST_F(CImageDialogTest, AnEmptyEntryFieldShowsAPulsingCursor)
{
    Open("Bkgd=1 200000 100 100 0 0 0.5 0 4 - Panel");
    pDialog->SetWidgetColor(1, TEST_GREEN);
    Widget(1).SetAnimTime(PI / 2);
    // An offset of 0.5 puts the cursor at 100 + 200 = 300. Its brightness follows the sine of the
    // animation time, so it is strongest at PI / 2 and gone at -PI / 2. The panel is black, which
    // leaves the cursor as the only green.
    EXPECT_NEAR(DrawnIn(TEST_GREEN, 200).left, 300, 8);
    Widget(1).SetAnimTime(-PI / 2);
    EXPECT_EQ(DrawnIn(TEST_GREEN, 200), RECT{});
}

TEST_F(CImageDialogTest, ATableShowsFourRowsInsideItsPictureAndReportsTheSideTapped)
{
    Open("Table=1 0 100 100 0 0 0 0 1 - Panel");
    // The rows are handed a bare pointer, so the handle is kept while they are drawn.
    const CTextureHandle pRed = LoadTexture("Dlg/Red");
    CListView& list = *pDialog->FindWidget<CImageTable>(1)->pListView;
    for (int i = 0; i < 6; ++i)
        list.AddItem({.pBackground = pRed.get(), .caption = "Row"});
    // The rows keep 20 pixels from the edge of the picture: 400 - 40 = 360 across, and 200 - 40 =
    // 160 down, which is 40 for each of the four rows in view.
    const RECT rcRows = DrawnIn(TEST_RED);
    EXPECT_NEAR(rcRows.left, 120, 1);
    EXPECT_NEAR(rcRows.top, 120, 1);
    EXPECT_NEAR(rcRows.Width(), 360, 2);
    EXPECT_NEAR(rcRows.Height(), 160, 2);

    // Inside the picture but in its margin, so no row is hit.
    Tap({110, 130});
    EXPECT_THAT(events, IsEmpty());
    Tap({290, 130});
    Tap({310, 270});
    EXPECT_THAT(events,
                ElementsAre(tagEVENT{DLG_EVENT_WIDGET, 1, CTV_HIT_LEFT}, tagEVENT{DLG_EVENT_WIDGET, 1, CTV_HIT_RIGHT}));
    // (270 - 120) / 40 = 3.75 is in row 3. The middle of the rows is at 300, so 290 is a left hit
    // and 310 a right one.
    EXPECT_EQ(list.GetSelected(), 3);
}

TEST_F(CImageDialogTest, ATableFarOffTheScreenOverflowsNothing)
{
    // Just outside the range of a signed 32-bit number at either end, and the largest unsigned
    // one.
    for (const char* szY : {"2200000000", "4294967295", "-2200000000"})
    {
        Open(std::string("Table=1 0 100 ") + szY + " 0 0 0 0 1 - Panel");
        const CTextureHandle pRed = LoadTexture("Dlg/Red");
        pDialog->FindWidget<CImageTable>(1)->pListView->AddItem({.pBackground = pRed.get()});
        EXPECT_EQ(DrawnIn(TEST_RED), RECT{}) << szY;
    }
}
