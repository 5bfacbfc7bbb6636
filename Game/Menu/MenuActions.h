/// What the buttons of the menus do. An item's name gives it its action: "btn_play_0" plays.
#pragma once

#include <cstdint>

struct tagLEVELITEM;

/// Bits of a menu item's `dwAlerts`. Where the window shows less than the whole scene, the item moves this way to
/// stay in sight.
constexpr uint32_t MENUF_RIGHT = 1;
constexpr uint32_t MENUF_LEFT = 2;

enum EMenuMode
{
    MENU_MODE_SET_UP,    ///< Gives the item its action, caption, state and place.
    MENU_MODE_ACTIVATE,  ///< The item may be gone afterwards, since an action can load the menu anew.
    MENU_MODE_REFRESH,   ///< Shows the image of a toggle that fits its setting.
    MENU_MODE_REPOSITION ///< Moves the item by its flags.
};

/// True when an activation has used up the tap, so that the items behind this one must not get it.
bool DoMenuItem(tagLEVELITEM& item, EMenuMode eMode);
