/// The developers' list of engine switches, below the rows that the game adds from `OSEnv.pfnDebugMenu`. The select
/// key opens and closes it, given `DIPSW_DEBUG_MENU`.
#pragma once

#include "Common/Interface/Widgets/ListView.h"

#include <memory>

/// Null while the menu is closed.
extern std::unique_ptr<CListView> pDebugMenu;
/// Of the menu that closed last, for the next one.
extern int32_t iDebugMenuSel;
extern float fDebugMenuScroll;

/// Once a frame. A row's callback may close the menu by clearing `OSEnv.bDebugMenu`.
void UpdateDebugMenu();
/// Carries out a row of the engine's, and ignores any other. False when the menu is to close.
bool DoDebugMenuItem(tagCTVITEM& item);
