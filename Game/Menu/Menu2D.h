/// A menu made of a Level.ini: pictures, and buttons whose names hold an action word and the digit of an image.
#pragma once

#include "Game/Level/Level2D.h"

/// Values of `CMenu2D::bShown`.
constexpr uint32_t MENU_HIDDEN = 0;
constexpr uint32_t MENU_MAIN = 1;
constexpr uint32_t MENU_PAUSE = 2;
constexpr uint32_t MENU_HOWTO = 3;

/// Values of `tagLEVELITEM::dwItemState`. The digit in a name, plus one, gives the first four.
constexpr uint32_t ITEM_STATE_PICTURE = 0;
constexpr uint32_t ITEM_STATE_NORMAL = 1;
constexpr uint32_t ITEM_STATE_PRESSED = 2;
constexpr uint32_t ITEM_STATE_SPARE = 3;  ///< A third image, which is never shown.
constexpr uint32_t ITEM_STATE_PLAIN = 4;  ///< A button without a pressed image.
constexpr uint32_t ITEM_STATE_TOGGLE = 5; ///< The first of a toggle's two images.
constexpr uint32_t ITEM_STATE_WELCOME = 256;

class CMenu2D : public CLevel2D
{
public:
    bool Load(uint32_t dwKind, std::string_view path) override;
    void Start() override;
    void Update() override;
    void Render() override;

    bool IsShown() const { return bShown != MENU_HIDDEN; }
    /// Hides the menu and releases its items.
    void Close();
    /// Does what a tap on the first button with this action that shows would do; false when none shows.
    bool PressButton(std::string_view action);

    uint32_t bShown = MENU_HIDDEN;

private:
    void ShowButtonImages(bool bHoldable);
    void Activate(POINT ptTap);
    /// True when the action has used up the tap, and the menu's toggles have been brought up to date.
    bool Activate(size_t index);
};

/// The main menu or the pause menu.
extern std::unique_ptr<CMenu2D> pMenu2D;
