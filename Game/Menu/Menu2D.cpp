/*
 * Loads a menu from level items, draws it and turns taps into actions. Load gives each item a
 * state from its name and has DoMenuItem bind the action. A button's images are separate items, on
 * which bFound means hidden: ShowButtonImages switches between normal and pressed ones, while a
 * toggle's are switched by MENU_MODE_REFRESH. Update and PressButton both end in Activate, which
 * plays the sound and runs the action.
 */
#include "Game/Menu/Menu2D.h"

#include "Game/Menu/MenuActions.h"
#include "Game/Screen/Gestures.h"
#include "Game/Screen/Lettering.h"
#include "Game/Screen/Painting.h"
#include "Game/Screen/ViewCamera.h"
#include "Game/Setup/Assets.h"
#include "Game/Setup/Audio.h"
#include "Game/Setup/Settings.h"
#include "Game/Setup/Tuning.h"

std::unique_ptr<CMenu2D> pMenu2D;

namespace
{
/// The part of its banner's width that the welcome may fill, which keeps it off the banner's tails.
constexpr float WELCOME_WIDTH = 0.84f;

uint32_t StateFromName(std::string_view name)
{
    // The name btn_play_0 gives 0 + 1, ITEM_STATE_NORMAL, and btn_play_1 gives ITEM_STATE_PRESSED.
    // A 2 anywhere in the name is taken before a 1, and a 1 before a 0; without these digits the
    // item is a picture.
    for (const char digit : {'2', '1', '0'})
    {
        if (const size_t position = name.rfind(digit); position != std::string_view::npos)
            return static_cast<uint32_t>(ToNumber(name.substr(position))) + 1;
    }
    return ITEM_STATE_PICTURE;
}

// A pressed image takes no taps. Toggles, at 5 and 6, and the welcome, at 256, pass the second
// test.
bool CanBeActivated(const tagLEVELITEM& item)
{
    return !item.bFound && (item.dwItemState == ITEM_STATE_NORMAL || item.dwItemState >= ITEM_STATE_PLAIN);
}

/// Under the welcome, on a strip of its own since no picture lies behind it.
void DrawProfileHint(const tagFRECT& rcItem, float fCaptionBottom, float fOpacity)
{
    const CFontScope font(pFontDialog.get());
    const CUiText szHint = Translate("Tap above to change player...");
    tagFRECT rcHint = MeasureTextCentered(rcItem.Center(), szHint, true);
    // An item from 100 to 140 with a caption ending at 130 has the hint moved down by 30, from its
    // centre at 120 to 150.
    OffsetRectF(rcHint, 0, fCaptionBottom - rcItem.top);
    FillRect(rcHint, Faded(COLOR_BLACK, fOpacity * DIM_ALPHA / 255));
    PrintText(rcHint.left, rcHint.top, Faded(Tuning.Colors.Menu.dwColor, fOpacity), szHint);
}

void DrawMenuItem(const tagLEVELITEM& item, float fOpacity)
{
    DrawItem(item, Faded(COLOR_WHITE, fOpacity));
    if (item.szText.Empty())
        return;
    const tagFRECT rcItem = ToRectF(item.rcItem);
    const bool bWelcome = item.dwItemState == ITEM_STATE_WELCOME;
    // A welcome to a player with a long name is drawn smaller, to stay on its banner.
    const CFontScope font(pCurFont, bWelcome ? FitToWidth(item.szText, WELCOME_WIDTH * rcItem.Width()) : 1);
    const tagFRECT rcCaption = MeasureTextCentered(rcItem.Center(), item.szText, true);
    PrintText(rcCaption.left, rcCaption.top, Faded(Tuning.Colors.Menu.dwColor, fOpacity), item.szText);
    if (bWelcome)
        DrawProfileHint(rcItem, rcCaption.bottom, fOpacity);
}
} // namespace

bool CMenu2D::Load(uint32_t dwKind, std::string_view path)
{
    if (!CLevel2D::Load(dwKind, path))
        return false;
    for (tagLEVELITEM& item : pItems)
    {
        // Must precede the set-up, which builds on this state: a toggle adds 4 to it.
        item.dwItemState = StateFromName(item.szName);
        item.szText.Clear();
        DoMenuItem(item, MENU_MODE_SET_UP);
    }
    ShowButtonImages(false);
    return true;
}

void CMenu2D::Start()
{
    cv = {.bPan = true, .bZoom = true, .fScale = cv.fScale, .vCenter = cv.vCenter};
    SetWheelZoom(cv.fScale, cv.fMinScale, cv.fMaxScale);
}

void CMenu2D::Update()
{
    ShowButtonImages(true);
    if (const auto tap = GetTap())
        Activate(*tap);
}

void CMenu2D::Render()
{
    const COverlayScope view;
    const CFontScope font(pFontMenu.get());
    if (bShown == MENU_PAUSE)
        DimScreen(Opacity());
    for (const tagLEVELITEM& item : pItems)
    {
        if (!item.bDummy && !item.bFound)
            DrawMenuItem(item, Opacity());
    }
    StepFade();
}

void CMenu2D::Close()
{
    bShown = MENU_HIDDEN;
    Release();
}

void CMenu2D::ShowButtonImages(bool bHoldable)
{
    for (tagLEVELITEM& item : pItems)
    {
        const uint32_t dwShown = bHoldable && IsHeldIn(item.rcItem) ? ITEM_STATE_PRESSED : ITEM_STATE_NORMAL;
        // State 3 equals neither value of dwShown and so stays hidden; toggles and the welcome lie
        // outside the range and keep their bFound.
        if (item.dwItemState >= ITEM_STATE_NORMAL && item.dwItemState <= ITEM_STATE_PLAIN)
            item.bFound = item.dwItemState != dwShown && item.dwItemState != ITEM_STATE_PLAIN;
    }
}

bool CMenu2D::PressButton(std::string_view action)
{
    const auto item = std::ranges::find_if(
        pItems, [&](const tagLEVELITEM& each) { return CanBeActivated(each) && EqualsNoCase(each.szAction, action); });
    if (item == pItems.end())
        return false;
    Activate(static_cast<size_t>(item - pItems.begin()));
    return true;
}

/// By index, since an action may run a modal loop in which the items are loaded anew.
void CMenu2D::Activate(POINT ptTap)
{
    for (size_t index = 0; index < pItems.size(); ++index)
    {
        // An action that leaves the tap unused lets the search go on to the items behind.
        if (CanBeActivated(pItems[index]) && PointInRect(ptTap, pItems[index].rcItem) && Activate(index))
            return;
    }
}

bool CMenu2D::Activate(size_t index)
{
    pSound->Play(sndSelect);
    if (!DoMenuItem(pItems[index], MENU_MODE_ACTIVATE))
        return false;
    // Both images of a toggle are items, so all are refreshed, from pItems as it is after the
    // action.
    for (tagLEVELITEM& item : pItems)
        DoMenuItem(item, MENU_MODE_REFRESH);
    return true;
}
