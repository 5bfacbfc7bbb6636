/*
 * Opens, runs and closes a list of debug switches. The select key creates the list and fills it,
 * first with the game's rows and then with the engine's; a picked row is looked up by its id and
 * carried out. `OSEnv.dwState` is swapped for the menu's state while it is open and put back on
 * closing, when the selection and scroll are saved too.
 */
#include "Common/Interface/DebugMenu/DebugMenu.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Interface/DebugMenu/DebugRows.h"
#include "Common/Render/Draw/View2D.h"
#include "Common/Render/Hooks.h"
#include "Common/Render/Text/Fonts.h"

std::unique_ptr<CListView> pDebugMenu;
int32_t iDebugMenuSel = -1;
float fDebugMenuScroll = 0;

namespace
{
constexpr int32_t MARGIN = 8;
constexpr int32_t ROWS_SHOWN = 4;
constexpr float LINES_PER_ROW = 3;

void PlaceAtBottomLeft(CListView& list)
{
    const int32_t iWidth = static_cast<int32_t>(OSEnv.dwWidth) / 2;
    // With a line height of 20 a row is 60 high and the view 240, so on a screen 720 high the view
    // starts at 720 - 240 - 8 = 472.
    const int32_t iRowHeight = TruncToInt(LINES_PER_ROW * GetFontLineHeight(GetFirstFont()));
    const int32_t iHeight = ROWS_SHOWN * iRowHeight;
    list.SetRowRect(0, 0, iWidth, iRowHeight);
    list.SetViewRect(MARGIN, static_cast<int32_t>(OSEnv.dwHeight) - iHeight - MARGIN, iWidth, iHeight);
}

void OpenMenu()
{
    // Set before the game's callback, because `UpdateDebugMenu` closes the menu once it finds this
    // false.
    OSEnv.bDebugMenu = true;
    pDebugMenu = std::make_unique<CListView>();
    PlaceAtBottomLeft(*pDebugMenu);
    if (OSEnv.pfnDebugMenu)
        OSEnv.pfnDebugMenu();
    for (const tagDEBUGROW& row : GetDebugRows())
    {
        if (row.bListed)
            pDebugMenu->AddItem({.caption = row.caption(), .dwId = row.dwId});
    }
    // Restored last, when the rows they refer to are in the list.
    pDebugMenu->SetSelected(iDebugMenuSel);
    pDebugMenu->SetScroll(fDebugMenuScroll);
    OSEnv.dwMenuState = std::exchange(OSEnv.dwState, GAME_STATE_DEBUG_MENU);
}

void CloseMenu()
{
    OSEnv.bDebugMenu = false;
    iDebugMenuSel = pDebugMenu->GetSelected();
    fDebugMenuScroll = pDebugMenu->GetScroll();
    pDebugMenu.reset();
    OSEnv.dwState = OSEnv.dwMenuState;
}

void OnSelectKey()
{
    OSEnv.dwKeySelect = 0;
    // Closing does not ask for the DIP switch, so a menu that is already open can still be shut
    // after the switch is turned off.
    if (pDebugMenu)
    {
        OSEnv.dwKeyBack = 0;
        CloseMenu();
    }
    else if (HasDipSwitch(DIPSW_DEBUG_MENU))
        OpenMenu();
}
} // namespace

void UpdateDebugMenu()
{
    if (OSEnv.dwKeySelect == 1)
        OnSelectKey();
    if (!pDebugMenu)
        return;
    tagCTVITEM* pPicked = pDebugMenu->HandleInput();
    // The item lies in the list, so the list may go only after the item has been handled.
    if ((pPicked && !DoDebugMenuItem(*pPicked)) || !OSEnv.bDebugMenu)
        CloseMenu();
}

bool DoDebugMenuItem(tagCTVITEM& item)
{
    const std::vector<tagDEBUGROW> rows = GetDebugRows();
    if (const auto row = std::ranges::find(rows, item.dwId, &tagDEBUGROW::dwId); row != rows.end())
    {
        row->pick(item.dwHitSide == CTV_HIT_LEFT);
        // The caption is made after the pick, so it shows the new value.
        CListView::SetItemCaption(&item, row->caption());
    }
    return item.dwId != DEBUG_ROW_EXIT;
}

void DrawDebugMenu()
{
    if (!pDebugMenu)
        return;
    const COverlayScope overlay;
    const CFontScope font(GetFirstFont());
    pDebugMenu->Render({.bFrame = true});
}
