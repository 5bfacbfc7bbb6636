/*
 * Opens the debug menu with keys and taps and checks its rows, its counters and the state it
 * restores on closing. The global pDebugMenu exists while the menu is open, whereas the selection
 * and scroll position are kept outside it and survive. Pick turns a row's id into a tap at the
 * place where that row is drawn.
 */
#include "Common/Interface/DebugMenu/DebugMenu.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Interface/DebugMenu/DebugRows.h"
#include "Common/Render/Text/Fonts.h"
#include "Tests/Support/RenderTest.h"

namespace
{
constexpr uint32_t ROW_TEXTURE = 177;
constexpr uint32_t ROW_BLOOM = 32;
constexpr uint32_t ROW_CHEAT = 258;
// An arbitrary state that the menu has to put back when it closes.
constexpr uint32_t GAME_STATE = 7;

class CDebugMenuTest : public CRenderTest
{
protected:
    void SetUp() override
    {
        StartEngine("-w=400 -h=300");
        // Both values outlive the menu, so each test starts by clearing what an earlier one left.
        iDebugMenuSel = -1;
        fDebugMenuScroll = 0;
        OSEnv.dwDIPSW |= DIPSW_DEBUG_MENU;
        OSEnv.dwState = GAME_STATE;
    }

    /// Scrolls a row into view and taps one of its halves.
    void Pick(uint32_t dwId, bool bLeft = false)
    {
        int32_t index = 0;
        // The row must exist, as nothing else ends the search.
        while (pDebugMenu->GetItem(index)->dwId != dwId)
            ++index;
        const int32_t iHeight = pDebugMenu->GetRowHeight();
        pDebugMenu->SetScroll(static_cast<float>(index * iHeight));
        // The scroll position is read back because the menu may not accept the one requested. If
        // it does, index and scroll cancel out and the tap falls at 297 minus four row heights.
        Tap({bLeft ? 50 : 150, 300 - 8 + (index - 4) * iHeight + 5 - TruncToInt(pDebugMenu->GetScroll())});
    }

    static std::string CaptionOf(uint32_t dwId) { return pDebugMenu->FindItem(dwId)->szCaption; }
};
} // namespace

TEST_F(CDebugMenuTest, TheSelectKeyOpensItOnlyWithTheSwitchAndItComesBackAsItWasLeft)
{
    {
        // The switch returns at the end of this scope, so only the first key press goes without
        // it.
        const CScopedValue noSwitch(OSEnv.dwDIPSW, 0);
        PressKey(VK_TAB);
    }
    StepFrames();
    EXPECT_FALSE(pDebugMenu);

    PressKey(VK_TAB);
    ASSERT_TRUE(pDebugMenu);
    EXPECT_EQ(OSEnv.dwState, GAME_STATE_DEBUG_MENU);
    EXPECT_EQ(pDebugMenu->GetItemCount(), HasCaps(RCAPS_FBO_MSAA) ? 22 : 21);
    EXPECT_GT(CountColor(COLOR_WHITE, 128), 100u);
    Pick(ROW_BLOOM);
    const float fScroll = pDebugMenu->GetScroll();

    PressKey(VK_TAB);
    EXPECT_FALSE(pDebugMenu || OSEnv.bDebugMenu);
    EXPECT_EQ(OSEnv.dwState, GAME_STATE);
    PressKey(VK_TAB);
    // The tap on the bloom row selected index 12, which the reopened menu remembers.
    EXPECT_EQ(pDebugMenu->GetSelected(), 12);
    EXPECT_EQ(pDebugMenu->GetScroll(), fScroll);
    Pick(DEBUG_ROW_EXIT);
    EXPECT_FALSE(pDebugMenu);
}

TEST_F(CDebugMenuTest, CountersStepByTheHalfThatIsTappedAndWrap)
{
    PressKey(VK_TAB);
    // A tap on the left half steps back, from 0 round to 2; the right half then steps forward to 0
    // again.
    Pick(ROW_BLOOM, true);
    EXPECT_EQ(CaptionOf(ROW_BLOOM), "Bloom: 2");
    Pick(ROW_BLOOM);
    EXPECT_EQ(rsCurrent.dwBloom, 0u);

    Pick(ROW_TEXTURE, true);
    // Stepping back wraps to the end of the list, hence the name of its tail.
    EXPECT_EQ(CaptionOf(ROW_TEXTURE),
              "Texture: " + std::to_string(GetTextureCount()) + "\n" + llTextures.pTail->szName.CStr());
}

TEST_F(CDebugMenuTest, EveryRowChangesItsValueForGoodAndFramesGoOn)
{
    PressKey(VK_TAB);
    for (const tagDEBUGROW& row : GetDebugRows())
    {
        const CDebugCaption szBefore = row.caption();
        tagCTVITEM item = {.dwId = row.dwId};
        EXPECT_EQ(DoDebugMenuItem(item), row.dwId != DEBUG_ROW_EXIT);
        StepFrames();
        // These rows perform an action instead of changing a value, so their captions stay the
        // same.
        const bool bAction = row.dwId == 184 || row.dwId >= 202;
        EXPECT_EQ(szBefore == item.szCaption, bAction) << szBefore.CStr();
        // A caption made afresh after some frames still matches, so the new value was not reset by
        // drawing.
        EXPECT_EQ(row.caption().View(), item.szCaption);
    }
}

TEST_F(CDebugMenuTest, TheGamesRowsComeFirstAndMayCloseTheMenu)
{
    OSEnv.pfnDebugMenu = [] {
        pDebugMenu->AddItem({.caption = "Win", .dwId = ROW_CHEAT, .pfnCallback = [](tagCTVITEM& item) {
                                 // Clearing the flag is how a row asks for the menu to close; the
                                 // previous state then comes back.
                                 OSEnv.bDebugMenu = false;
                                 return &item;
                             }});
    };
    PressKey(VK_TAB);
    EXPECT_EQ(pDebugMenu->GetItem(0)->dwId, ROW_CHEAT);
    Pick(ROW_CHEAT);
    EXPECT_FALSE(pDebugMenu);
    EXPECT_EQ(OSEnv.dwState, GAME_STATE);
}
