/*
 * Drives the running game the way a player would, for the tests built on CGameTest. Positions
 * start as fractions, item boxes or board cells, become screen pixels and end as taps; ToWindow
 * gives the window's pixel where one is read back. The waiting helpers step frames until a
 * condition holds, and the longer walks, such as PlayLevel, chain the short ones. They read the
 * game's global objects directly, so the engine has to be launched before they are called. Many of
 * them report through fatal assertions, which callers have to pass on with ASSERT_NO_FATAL_FAILURE
 * if they must stop too.
 */
#include "Tests/Game/Support/GameTest.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Services/Display.h"
#include "Common/Interface/DebugMenu/DebugMenu.h"
#include "Common/Interface/Widgets/ListView.h"
#include "Common/Render/Device/RenderState.h"
#include "Game/Map/Map2D.h"
#include "Game/Match3/Match3.h"
#include "Game/Menu/DialogMenus.h"
#include "Game/Menu/HowTo.h"
#include "Game/Setup/Resolution.h"
#include "Game/Setup/Tuning.h"
#include "Game/Story/Dialog.h"

namespace
{
/// Longer than any fade, the question box's included.
constexpr double FADE_SECONDS = 0.4;

// The menu with a dialog has a size of its own, so the same fractions give other pixels there than
// in the scenes.
POINT ScreenSize()
{
    const bool bMenu = pMainMenuDlg != nullptr;
    return {static_cast<int32_t>(bMenu ? dwMenuWidth : dwSceneWidth),
            static_cast<int32_t>(bMenu ? dwMenuHeight : dwSceneHeight)};
}

// The mask is asked only if the tuning uses it; otherwise the rectangle alone decides.
bool IsHit(POINT pt, const tagLEVELITEM& item)
{
    return item.IsSought() && CLevel2D::HitItemRect(pt, item) && (!Tuning.bUseMask || CLevel2D::HitItemMask(pt, item));
}
} // namespace

/// A stand-in for the browser goes first in the search path, so that no test opens the real one.
CGameTest::CGameTest() : savedSearchPath(std::getenv("PATH"))
{
    // The script writes its first argument to opened.txt in the directory it is started from,
    // without a line break, and OpenedAddress reads it back.
    WriteTestFile("bin/xdg-open", "#!/bin/sh\nprintf %s \"$1\" >opened.txt\n");
    std::filesystem::permissions("bin/xdg-open", std::filesystem::perms::owner_all);
    setenv("PATH", ((folder / "bin").string() + ':' + savedSearchPath).c_str(), 1);
}

CGameTest::~CGameTest()
{
    // The search path belongs to the whole process, so later tests would otherwise inherit this
    // one's folder.
    setenv("PATH", savedSearchPath.c_str(), 1);
}

// Both states have to match, so the game has arrived and is not on its way out, and no fade may be
// running.
testing::AssertionResult CGameTest::WaitForState(uint32_t dwState)
{
    // A state starts its fade-in in its first frame.
    if (StepUntil(
            [=] { return OSEnv.dwPrevState == dwState && OSEnv.dwState == dwState && rsCurrent.dwFade == FADE_NONE; }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the state is " << OSEnv.dwState << ", not " << dwState;
}

void CGameTest::WaitSeconds(double dSeconds)
{
    const double dEnd = GetTimeSeconds() + dSeconds;
    // Also ends when the program does, since the clock might not go on then.
    while (IsRunning() && GetTimeSeconds() < dEnd)
        StepFrames();
}

POINT CGameTest::FromFractions(tagVEC2 v)
{
    return {TruncToInt(v.x * ToVec2(ScreenSize()).x), TruncToInt(v.y * ToVec2(ScreenSize()).y)};
}

POINT CGameTest::ToWindow(POINT ptScreen)
{
    const auto map = [](int32_t iPixel, int32_t iScreen, int32_t iCanvas, int32_t iClient) {
        // Centres the screen on the canvas, scales to the window and rounds up. With a screen of
        // 640, a canvas of 800 and a client width of 1024, pixel 0 becomes 80 * 1024 / 800 =
        // 102.4, so 103. Scaled back and truncated, 103 gives 80 again, while 102 would give 79,
        // one pixel off.
        return ((iPixel + (iCanvas - iScreen) / 2) * iClient + iCanvas - 1) / iCanvas;
    };
    return {map(ptScreen.x, ScreenSize().x, static_cast<int32_t>(dwDefWidth), GetClientSize().x),
            map(ptScreen.y, ScreenSize().y, static_cast<int32_t>(dwDefHeight), GetClientSize().y)};
}

testing::AssertionResult CGameTest::Shows(POINT ptScreen, uint32_t dwColor)
{
    const uint32_t dwSeen = ReadPixel(ToWindow(ptScreen));
    // Only the first three components are compared, so a different fourth one does not matter.
    const tagVEC3 vError = UnpackColor(dwSeen).XYZ() - UnpackColor(dwColor).XYZ();
    return testing::AssertionResult(Vec3Length(vError) < 0.04f)
           << CText<32>::Formatted("it shows 0x%08x", dwSeen).CStr();
}

void CGameTest::TapAnywhere()
{
    TapAt(FromFractions({0.5f, 0.5f}));
}

const tagLEVELITEM* CGameTest::FindMenuItem(std::string_view action)
{
    // While the how-to page shows, its items are searched instead of the menu's.
    const CItems& items = pHowTo->IsShown() ? pHowTo->pItems : pMenu2D->pItems;
    const auto item = std::ranges::find_if(items, [&](auto& each) { return each.szAction == action && !each.bFound; });
    return item != items.end() ? &*item : nullptr;
}

void CGameTest::TapMenuItem(std::string_view action)
{
    const tagLEVELITEM* pItem = FindMenuItem(action);
    ASSERT_TRUE(pItem) << "no menu item shows for " << action;
    TapIn(pItem->rcItem);
}

void CGameTest::TapWidget(uint32_t dwId)
{
    const CImage* pWidget = OSEnv.pDialogTop ? OSEnv.pDialogTop->FindWidget(dwId) : nullptr;
    ASSERT_TRUE(pWidget) << "no widget " << dwId;
    // The box of a widget is in fractions of the screen, unlike an item's rcItem, which goes to
    // TapIn as it is.
    TapAt(FromFractions(pWidget->rcBox.Center()));
}

void CGameTest::Answer(bool bYes)
{
    ASSERT_TRUE(OSEnv.bMsgBox) << "nothing is asked";
    WaitSeconds(FADE_SECONDS);
    const bool bSwapped = (OSEnv.dwPlatform & PLATFORM_SWAPPED_BUTTONS) != 0;
    // Yes is on the left at 0.4 and no on the right at 0.6, unless the platform swaps them: yes
    // with swapped buttons gives 0.6, no gives 0.4.
    TapAt(FromFractions({bYes != bSwapped ? 0.4f : 0.6f, 0.6f}));
    ASSERT_TRUE(StepUntil([] { return !OSEnv.bMsgBox; }));
    StepFrames();
}

void CGameTest::TapCheat(uint32_t dwId, bool bRightHalf)
{
    // Pressed only while the menu is closed, so that several cheats can be tapped in a row.
    if (!OSEnv.bDebugMenu)
        PressKey(VK_TAB);
    ASSERT_TRUE(pDebugMenu);
    int32_t iRow = 0;
    while (pDebugMenu->GetItem(iRow) && pDebugMenu->GetItem(iRow)->dwId != dwId)
        ++iRow;

    // The menu shows four rows in the lower left quarter of the window.
    const int32_t iRowHeight = pDebugMenu->GetRowHeight();
    // Scrolls the wanted row to the top of the four, so the tap below needs no row number.
    pDebugMenu->SetScroll(static_cast<float>(iRow * iRowHeight));
    const POINT ptClient = GetClientSize();
    // An eighth and three eighths of the width are the middles of the menu's two halves. With a
    // client height of 600 and rows of 30, y is 600 - 120 + 10 = 490, a third into the top row.
    Tap({ptClient.x * (bRightHalf ? 3 : 1) / 8, ptClient.y - 4 * iRowHeight + iRowHeight / 3});
}

void CGameTest::ReachMainMenu()
{
    // Relies on the order of the state constants: whatever comes up to GAME_STATE_TITLE is tapped
    // away. The limit keeps a stuck start from looping forever.
    for (int iTaps = 0; iTaps < 500 && OSEnv.dwState <= GAME_STATE_TITLE; ++iTaps)
        TapAt({1, 1});
    ASSERT_TRUE(WaitForState(GAME_STATE_MAIN_MENU));
}

void CGameTest::EnterLevel()
{
    if (OSEnv.dwState == GAME_STATE_MAIN_MENU)
    {
        pMainMenuDlg ? TapWidget(WIDGET_PLAY) : TapMenuItem("play");
        ASSERT_TRUE(StepUntil([] { return OSEnv.dwState != GAME_STATE_MAIN_MENU; }));
    }
    // A map without items is not tapped; the wait for GAME_STATE_PLAY below covers that case.
    if (OSEnv.dwState == GAME_STATE_MAP && !pMap2D->pItems.empty())
    {
        ASSERT_TRUE(WaitForState(GAME_STATE_MAP));
        TapAnywhere();
    }
    ASSERT_TRUE(WaitForState(GAME_STATE_PLAY));
}

void CGameTest::ReadDialogue()
{
    // Taps stop once the dialog is fading out, as a further one could land on the level behind it.
    for (int iTaps = 0; iTaps < 100 && pDialog->bShown && pDialog->fAlphaTarget != 0; ++iTaps)
        TapAnywhere();
    ASSERT_TRUE(StepUntil([] { return !pDialog->bShown; }));
    StepFrames(2);
}

void CGameTest::ReadEverything()
{
    ReadDialogue();
    if (pHowTo->IsShown())
        TapMenuItem("close");
    ASSERT_TRUE(StepUntil([] { return !pHowTo->IsShown(); }));
}

std::vector<const tagLEVELITEM*> CGameTest::SoughtItems()
{
    // The pointers lead into the level's own list, in its order, and hold only as long as that
    // list is not rebuilt.
    std::vector<const tagLEVELITEM*> items;
    for (const tagLEVELITEM& item : pLevel2D->pItems)
    {
        if (item.IsSought())
            items.push_back(&item);
    }
    return items;
}

/// The middle one of all such points, which is well inside the item unless that is a ring.
std::optional<POINT> CGameTest::PointOnItem(const tagLEVELITEM& item)
{
    const auto hitsIt = [&item](POINT pt) {
        const tagLEVELITEM* pEnd = pLevel2D->pItems.data() + pLevel2D->pItems.size();
        // A point counts if it is on the screen, off the HUD, on the item and on no sought item
        // that comes later in the list, as those lie in front. The item must be an element of the
        // level's list and not a copy, because the search starts at the address after it.
        return PointInRect(pt, {0, 0, ScreenSize().x, ScreenSize().y}) && !PointInRect(pt, pLevel2D->Hud.rcHud) &&
               IsHit(pt, item) && std::none_of(&item + 1, pEnd, [pt](auto& front) { return IsHit(pt, front); });
    };
    // The way through the window's pixels may shift a tap by one.
    const auto hitsAllAround = [&hitsIt](POINT pt) {
        // Walks the 3 by 3 block around the point: i = 0 is up and left, 4 the point itself, 8
        // down and right.
        for (int32_t i = 0; i < 9; ++i)
        {
            if (!hitsIt({pt.x + i % 3 - 1, pt.y + i / 3 - 1}))
                return false;
        }
        return true;
    };
    const tagVEC2 vFrom = cv.ToScreen(ToVec2({item.rcItem.left, item.rcItem.top}));
    const tagVEC2 vTo = cv.ToScreen(ToVec2({item.rcItem.right, item.rcItem.bottom}));

    std::vector<POINT> points;
    for (int32_t y = TruncToInt(vFrom.y); y < TruncToInt(vTo.y); ++y)
    {
        for (int32_t x = TruncToInt(vFrom.x); x < TruncToInt(vTo.x); ++x)
        {
            if (hitsAllAround({x, y}))
                points.push_back({x, y});
        }
    }
    // The points are gathered row by row, so the middle one is near the centre: of 5 by 3 points,
    // index 7 is the third in the second row.
    return points.empty() ? std::nullopt : std::optional(points[points.size() / 2]);
}

void CGameTest::FindItem(const tagLEVELITEM& item)
{
    const auto point = PointOnItem(item);
    ASSERT_TRUE(point) << item.szName.CStr() << " cannot be hit";
    TapAt(*point);
    ASSERT_TRUE(item.bFound) << item.szName.CStr();
}

/// From the front, since an item may cover another.
void CGameTest::FindEverything()
{
    const auto items = SoughtItems();
    for (auto item = items.rbegin(); item != items.rend(); ++item)
        ASSERT_NO_FATAL_FAILURE(FindItem(**item));
    // After the last find the level goes on either to its outro or straight to another state.
    ASSERT_TRUE(StepUntil([] { return pDialog->bShown || OSEnv.dwState != GAME_STATE_PLAY; }));
}

void CGameTest::FinishLevel()
{
    ASSERT_NO_FATAL_FAILURE(FindEverything());
    ReadDialogue();
}

void CGameTest::LeaveEndPanel()
{
    ASSERT_TRUE(IsLevelOver()) << "the state is " << OSEnv.dwState;
    // The panel is given time before the tap, the same 1.3 seconds that the tests wait on it.
    WaitSeconds(1.3);
    TapAnywhere();
    ASSERT_TRUE(StepUntil([] { return !IsLevelOver(); }));
}

std::pair<POINT, POINT> CGameTest::FindSwap()
{
    // An EXPECT, since a fatal assertion cannot stand in a function that returns a value.
    EXPECT_TRUE(StepUntil([] { return !pMatch3->IsCountingDown() && pMatch3->IsAtRest(); }));
    POINT ptCell;
    for (int32_t iIndex = 0; pMatch3->CellCoords(iIndex, ptCell); ++iIndex)
    {
        // The right and lower neighbours are enough: a swap to the left or up was already tried
        // from the other cell.
        for (const POINT ptOther : {POINT{ptCell.x + 1, ptCell.y}, POINT{ptCell.x, ptCell.y + 1}})
        {
            // Every swap is tried on a fresh copy, so the board in play stays as it is.
            CBoard trial = *pMatch3;
            // Past the edge of the board CellAt gives null and nothing is swapped.
            if (tagM3CELL* pOther = trial.CellAt(ptOther.x, ptOther.y))
                std::swap(pOther->dwBlock, trial.aCells[iIndex].dwBlock);
            if (trial.FindMatches() > 0)
                return {ptCell, ptOther};
        }
    }
    ADD_FAILURE() << "the board has no move";
    return {};
}

POINT CGameTest::PointOnCell(POINT ptCell)
{
    // The board has its own canvas, so cvMatch3 maps its cells and not the cv used for the level's
    // items.
    const tagVEC2 v = cvMatch3.ToScreen(pMatch3->CellRect(ptCell).Center());
    return {TruncToInt(v.x), TruncToInt(v.y)};
}

void CGameTest::SkipInterlude()
{
    ReadEverything();
    TapIn(pMatch3->rcSkip);
    ASSERT_TRUE(WaitForState(GAME_STATE_LEVEL_WON));
}

void CGameTest::PlayLevel()
{
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    ReadEverything();
    ASSERT_NO_FATAL_FAILURE(FinishLevel());
    // Only some levels have an interlude, and there the end panel comes after it.
    if (pLevel2D->IsInterlude())
        SkipInterlude();
    LeaveEndPanel();
}

std::string CGameTest::OpenedAddress() const
{
    const auto read = [this] { return ReadTestFile(folder / "opened.txt"); };
    EXPECT_TRUE(WaitUntil([&] { return !read().empty(); }));
    return read();
}
