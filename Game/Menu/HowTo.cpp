/*
 * Shows one page at a time out of a menu file and leaves taps and buttons to CMenu2D. Load counts
 * the page items, Open picks the first one to show, and Run updates the menu until its fade-out is
 * over. Taps change dwPage, and ShowPage turns that into the bFound flags by which Render skips
 * the other pages.
 */
#include "Game/Menu/HowTo.h"

#include "Common/Core/Log/Tracking.h"
#include "Game/Screen/Gestures.h"
#include "Game/Screen/Lettering.h"
#include "Game/Screen/Painting.h"
#include "Game/Setup/Assets.h"

std::unique_ptr<CHowTo> pHowTo;

namespace
{
bool IsPage(const tagLEVELITEM& item)
{
    return item.NameHas("_picture");
}
} // namespace

bool CHowTo::Load(uint32_t dwKind, std::string_view path)
{
    if (!CMenu2D::Load(dwKind, path))
        return false;
    dwPage = 0;
    dwPages = static_cast<uint32_t>(std::ranges::count_if(pItems, IsPage));
    for (tagLEVELITEM& item : pItems)
    {
        if (item.NameHas("text"))
            rcText = item.rcItem;
        item.bText = item.NameHas("_body");
    }
    return true;
}

void CHowTo::Update()
{
    CMenu2D::Update();
    // Back closes the pages as their close button does, and pages drawn without one all the same.
    if (TakeBackKey() && !PressButton("close"))
        FadeOut();
    // Comes after the tap, which may have changed dwPage.
    ShowPage();
}

void CHowTo::Render()
{
    const COverlayScope view;
    const CFontScope font(pFontDialog.get());
    const uint32_t dwColor = Faded(COLOR_WHITE, Opacity());
    DimScreen(Opacity());
    for (const tagLEVELITEM& item : pItems)
    {
        if (item.bDummy || item.bFound)
            continue;
        if (!item.bText)
            DrawItem(item, dwColor);
        if (IsPage(item))
            DrawPageTexts(item, dwColor);
    }
    StepFade();
}

void CHowTo::Open(uint32_t dwFirstPage)
{
    if (pItems.empty())
        return;
    if (!IsShown())
        TrackEventBegin("MainMenu_HowTo");
    bShown = MENU_HOWTO;
    dwPage = dwFirstPage;
    ShowPage();
    Appear();
}

bool CHowTo::Run()
{
    Update();
    if (HasFadedOut())
        bShown = MENU_HIDDEN;
    return IsShown();
}

void CHowTo::PreviousPage()
{
    // A page past the end is clamped first: with 3 pages, 7 leads to 2, as 0 does. The test keeps
    // 0 - 1 from wrapping when there are no pages.
    if (dwPages > 0)
        dwPage = (dwPage > 0 ? std::min(dwPage, dwPages) : dwPages) - 1;
}

void CHowTo::NextPage()
{
    dwPage = dwPage + 1 < dwPages ? dwPage + 1 : 0;
}

void CHowTo::ShowPage()
{
    // With 3 pages the first in the file gets number 2 and the last gets 0, so for dwPage 0 only
    // the last stays visible.
    uint32_t dwNumber = dwPages;
    for (tagLEVELITEM& item : pItems)
    {
        if (IsPage(item))
            item.bFound = --dwNumber != dwPage;
    }
}

void CHowTo::DrawPageTexts(const tagLEVELITEM& page, uint32_t dwColor) const
{
    PrintHeading(Translate(CText<32>::Formatted("IDS_HOWTO%u", dwPage + 1)), ToRectF(rcText), dwColor);
    if (!page.bText)
        return;
    const tagFRECT rc = ToRectF(page.rcItem);
    const CUiText szBody = Translate(CText<32>::Formatted("IDS_HOWTO%uBODY", dwPage + 1));
    PrintTextCenteredX(rc.Center().x, rc.top, dwColor, Wrapped(szBody, TEXT_WIDTH * rc.Width()));
}
