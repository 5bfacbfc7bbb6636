/// A tiny game of flat rectangles, 856 x 480, with every kind of screen.
///
/// Three levels list words, pictures and shapes; each hides the four `PLAIN_ITEMS` and lasts a minute. Level 1 has
/// dialogue before and after it, and an interlude follows level 2. The languages are EN and DE.
#pragma once

#include "Tests/Game/Support/GameTest.h"

struct tagPLAINITEM
{
    std::string name;
    RECT rc;
    uint32_t dwColor = 0xffc0c0c0; ///< 0 for an item without an image.
};

constexpr uint32_t PLAIN_SCENE_COLOR = 0xff604020;

/// The mask of the last one leaves out its left half.
inline const std::vector<tagPLAINITEM> PLAIN_ITEMS = {
    {"01_obj_apple", {150, 50, 210, 110}, 0xff0000ff},
    {"02_obj_old_book", {400, 200, 460, 260}, 0xff00ff00},
    {"03_obj_candle", {650, 300, 710, 360}, 0xff00ffff},
    {"04_obj_drum", {300, 100, 380, 160}, 0xffff00ff},
};

/// Writes a screen's Level.ini and its images, and returns the path of the former.
std::string WritePlainScreen(const std::string& screen, const std::vector<tagPLAINITEM>& items);

class CPlainGameTest : public CGameTest
{
protected:
    CPlainGameTest();

    /// Starts as a title and with the debug menu. Tuning lines go before the data set's own, and so replace them.
    void Launch(const std::string& tag = "QOVA", const std::string& tuning = {});
    /// Goes on to the first level, with nothing left open over it.
    void LaunchIntoLevel(const std::string& tuning = {});
    /// Quits, and starts again as far as the main menu.
    void Restart();

    static const tagLEVELITEM& Item(size_t index) { return pLevel2D->pItems.at(1 + index); }
    void TapNothing() { TapAt({560, 60}); }
};
