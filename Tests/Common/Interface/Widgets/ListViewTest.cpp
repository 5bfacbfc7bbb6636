/*
 * Feeds presses, drags and taps to a list of rows and checks which row it reports, how far it
 * scrolls and what it draws. The update hook calls `HandleInput` once a frame and collects the ids
 * of the picked rows in `picked`. Positions are window pixels, so a hit is worked out from the
 * view's corner at (100, 100), the scroll and the row height of 50.
 */
#include "Common/Interface/Widgets/ListView.h"

#include "Common/Render/Device/VirtualScreen.h"
#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Textures/Texture.h"
#include "Tests/Support/RenderTest.h"

using testing::ElementsAre;

namespace
{
/// A view of 400 x 200 at (100, 100), with rows that are 50 high.
class CListViewTest : public CRenderTest
{
protected:
    void SetUp() override
    {
        StartEngine();
        list.SetViewRect(100, 100, 400, 200);
        list.SetRowRect(0, 0, 400, 50);
        testGame.onUpdate = [this] {
            if (const tagCTVITEM* pItem = list.HandleInput())
                picked.push_back(pItem->dwId);
        };
    }

    void AddRows(uint32_t dwCount, tagCTVITEMDESC desc = {})
    {
        // Overwrites the id in the description, so rows are numbered from 0 whatever the caller
        // passes.
        for (desc.dwId = 0; desc.dwId < dwCount; ++desc.dwId)
            list.AddItem(desc);
    }

    CListView list;
    std::vector<uint32_t> picked;
};
} // namespace

TEST_F(CListViewTest, KeepsItsRowsInOrder)
{
    AddRows(3);
    list.InsertItem(list.FindItem(1), {.dwId = 7});
    list.RemoveItem(list.GetItem(0));
    EXPECT_EQ(list.GetItemCount(), 3);
    // The new row goes in front of the one given: 0, 7, 1, 2, and without the first 7, 1, 2.
    EXPECT_EQ(list.GetItem(0), list.FindItem(7));
    EXPECT_EQ(list.GetItem(2), list.FindItem(2));
    EXPECT_EQ(list.GetItem(3), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
}

TEST_F(CListViewTest, PicksTheRowPressedWhenTheReleaseIsNear)
{
    AddRows(3);
    // A release up to 16 pixels away in x and y still picks. (195 - 100) / 50 is row 1, which
    // counts although the release is over row 2. The next two move 17 pixels and pick nothing.
    Drag({200, 195}, {216, 211});
    Drag({200, 110}, {217, 110});
    Drag({200, 110}, {200, 127});
    // Row 3 would be here, but there are only three rows.
    Tap({200, 260});
    EXPECT_THAT(picked, ElementsAre(1));
    EXPECT_EQ(list.GetSelected(), 1);
    EXPECT_EQ(list.GetItem(1)->dwHitSide, 0u);
    EXPECT_EQ(list.GetScroll(), 0);
}

TEST_F(CListViewTest, ScrollsWithADragThatBeginsInsideAndStopsAtItsEnds)
{
    AddRows(10);
    // The view ends at 300, so this drag begins outside it and moves nothing.
    Drag({200, 310}, {200, 110});
    EXPECT_EQ(list.GetScroll(), 0);

    PressAt({200, 290});
    MoveTo({200, 230});
    EXPECT_EQ(list.GetScroll(), 60);
    ReleaseAt({200, 230});
    StepFrames(60);
    // The list runs on after the release and stops at its end: 10 * 50 - 200 = 300.
    EXPECT_EQ(list.GetScroll(), 300);

    Tap({200, 110});
    // (300 + 10) / 50 is row 6. The drag itself has picked nothing.
    EXPECT_THAT(picked, ElementsAre(6));
}

TEST_F(CListViewTest, ARowsCallbackChoosesWhatIsReported)
{
    list.AddItem({.dwId = 1, .pfnCallback = [](tagCTVITEM&) -> tagCTVITEM* { return nullptr; }});
    list.AddItem({.dwId = 2, .pfnCallback = [](tagCTVITEM& item) { return item.pPrev; }});
    Tap({200, 110});
    Tap({200, 160});
    // The first row's callback returns null, which keeps its tap from being reported. The second
    // hands over the row before it.
    EXPECT_THAT(picked, ElementsAre(1));
}

TEST_F(CListViewTest, DrawsIconsAtTheirSizeOrFittedAndDimsAllButTheSelection)
{
    WriteSolidPng("Icon.png", COLOR_WHITE, {32, 16});
    const CTextureHandle pIcon = LoadTexture("Icon");
    AddRows(3, {.pIcon = pIcon.get(), .dwColor = TEST_RED});
    list.SetSelected(1);

    Draw2D([this] { list.Render({.bDim = true}); });
    // The icon keeps its 32 x 16 pixels in the selected row, which starts at 150. The other rows
    // are dimmed to a quarter of their red, too dark to count in the bounds.
    EXPECT_EQ(BoundsOfColor(TEST_RED), (RECT{103, 152, 135, 168}));
    EXPECT_THAT(ReadPixel({110, 110}), IsColor(0xff00003f));

    Draw2D([this] { list.RenderFlat({}); });
    // Here the icon is fitted into the row less 5 pixels above and below: 40 high and so 80 wide.
    // The bounds span all three rows, as none is dimmed.
    EXPECT_EQ(BoundsOfColor(TEST_RED), (RECT{105, 105, 185, 245}));
}

TEST_F(CListViewTest, ClipsToItsViewOnAVirtualScreenAndOnlyWhileItDraws)
{
    WriteSolidPng("Red.png", TEST_RED);
    const CTextureHandle pRed = LoadTexture("Red");
    AddRows(10, {.pBackground = pRed.get()});
    // Row 1 now begins 20 pixels above the view, so without clipping its red would show there.
    list.SetScroll(70);
    SetVirtualScreen(true, 936, 540);

    Draw2D([this] {
        list.Render({});
        FillRect({0, 0, 10, 10}, TEST_GREEN);
    });
    // The virtual screen is centred: (1136 - 936) / 2 = 100 and (640 - 540) / 2 = 50 are added to
    // each position. The green box is outside the list's view and shows only if the clipping ended
    // with the list.
    EXPECT_EQ(BoundsOfColor(TEST_RED), (RECT{200, 150, 600, 350}));
    EXPECT_EQ(BoundsOfColor(TEST_GREEN), (RECT{100, 50, 110, 60}));
}
