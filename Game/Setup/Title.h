/// One code base serves several titles. Everything in which they differ is a field of `tagTITLE`.
#pragma once

#include <cstdint>
#include <string_view>

/// The first four characters of a product tag as one word.
constexpr uint32_t MakeTag(std::string_view tag)
{
    uint32_t dwTag = 0;
    for (size_t i = 0; i < tag.size() && i < 4; ++i)
        dwTag |= uint32_t{static_cast<uint8_t>(tag[i])} << (8 * i);
    return dwTag;
}

constexpr uint32_t TAG_QOVA = MakeTag("QOVA");
constexpr uint32_t TAG_KETL = MakeTag("KETL"); ///< The engine's own build: a workbench for level designers.
constexpr uint32_t TAG_WUPB = MakeTag("WUPB");
constexpr uint32_t TAG_YAMR = MakeTag("YAMR");

/// How a title builds its main menu.
enum EMainMenu
{
    MAINMENU_SCREEN, ///< From a Level.ini, like the other screens.
    MAINMENU_ENGINE, ///< A dialog with the list of levels.
    MAINMENU_SIBLING ///< A dialog of buttons.
};

/// The defaults describe a full game.
struct tagTITLE
{
    uint32_t dwTag = 0;
    EMainMenu eMainMenu = MAINMENU_SCREEN;
    bool bSplashes = true;         ///< Logos, and the outro with the credits.
    bool bTitleSplash = false;     ///< A title picture follows the logos.
    bool bScreens = true;          ///< How-to, map, dialogue, match-3 and the pause menu.
    bool bPlayerPicksType = false; ///< The main menu, not the level table, decides the kind of item list.
    bool bPausedScreen = false;    ///< After a focus loss the game waits on a screen of its own.
    bool bProbesLevels = false;    ///< The level table holds whichever levels exist, whatever the tuning lists.
    bool bRepeatsLevel = false;    ///< A won level leads back to the main menu instead of on to the next.
    bool bLowestResolution = false;
    bool bMapTapPlays = false;    ///< A tap anywhere on the map plays the current level; markers cannot be picked.
    bool bBookShop = false;       ///< The title comes with a book, and advertises it.
    bool bPublisherStore = false; ///< The store buttons show the publisher's list, for want of a product page.
    float fCreditsScale = 1.0f;
};

/// The title that `OSEnv.szTag` selects.
const tagTITLE& GetTitle();
