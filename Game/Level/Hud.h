/// What lies over the scene: the pause and hint buttons, the score, the time bar and the list of items to find.
#pragma once

#include "Game/Screen/LevelItem.h"

#include <optional>

class CLevel2D;

/// Read from the screen "HUD", whose items are known by words in their names. A HUD may lack any of them.
struct tagHUD
{
    using CIndex = std::optional<size_t>;

    CItems pHudItems;
    CIndex iMenu;
    CIndex iHint0;                                 ///< The button.
    CIndex iHint1, iHint2, iHint3, iHint4, iHint5; ///< An icon for each hint that is held.
    CIndex iPoints;
    CIndex iItems;
    CIndex iTime0; ///< The time bar.
    CIndex iTime;  ///< Only names the time limit.
    CIndex iText;  ///< The end panel.

    RECT rcHud; ///< Taps in here do not reach the scene.
    RECT rcMenu;
    RECT rcHints;
    RECT rcPoints;
    RECT rcItems;
    RECT rcText;

    float fListScroll = 0;
    float fListWidth = 0;
    int32_t iHudSlide = 0; ///< The HUD moves up to make room for the interlude.
    int32_t iHudSlideTarget = 0;
};

/// Also sets the level's time limit, and starts its weather.
void LoadHud(CLevel2D& level, uint32_t dwWeather);
/// Also ends every sound and every effect.
void ReleaseHud(CLevel2D& level);

void HandleHudInput(CLevel2D& level);
void UpdateMatch3Hud(CLevel2D& level);

void RenderHud(CLevel2D& level);
void RenderMatch3Hud(CLevel2D& level);
