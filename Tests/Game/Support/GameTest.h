/// The real game on the real engine, with a player who has nothing but taps and keys. The player looks at the game's
/// state to see where things are, as a person looks at the screen, and works on any data set.
#pragma once

#include "Game/Level/Level2D.h"
#include "Game/States/GameState.h"
#include "Tests/Support/EngineTest.h"

/// Does not start by itself: a test puts its data in place and calls `StartEngine`. Positions are pixels of the game's
/// screen.
class CGameTest : public CEngineTest
{
protected:
    CGameTest();
    ~CGameTest() override;
    void SetUp() override {}

    /// Until the state is reached and its screen has faded in.
    [[nodiscard]] testing::AssertionResult WaitForState(uint32_t dwState);
    void WaitSeconds(double dSeconds);

    static POINT FromFractions(tagVEC2 v);
    static POINT ToWindow(POINT ptScreen);
    /// Whether the last frame has this colour there, as nearly as its 16-bit target allows.
    static testing::AssertionResult Shows(POINT ptScreen, uint32_t dwColor);

    void TapAt(POINT ptScreen) { Tap(ToWindow(ptScreen)); }
    void TapIn(const RECT& rc) { TapAt(CenterOf(rc)); }
    void TapAnywhere();
    void Swipe(POINT ptFrom, POINT ptTo) { Drag(ToWindow(ptFrom), ToWindow(ptTo), 2); }
    static POINT CenterOf(const RECT& rc) { return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

    /// The item with the action that shows now, in the how-to while that is open and in the menu otherwise.
    static const tagLEVELITEM* FindMenuItem(std::string_view action);
    void TapMenuItem(std::string_view action);
    /// In the top dialog.
    void TapWidget(uint32_t dwId);
    /// Waits for the question box to open, and for it to close again.
    void Answer(bool bYes);
    /// Opens the debug menu if need be, scrolls to a row and taps one of its halves.
    void TapCheat(uint32_t dwId, bool bRightHalf = true);

    /// From wherever the start-up has got to.
    void ReachMainMenu();
    /// From the main menu or the map to the current level, with its dialogue and how-to still to come.
    void EnterLevel();
    /// Taps through the dialogue, if there is one.
    void ReadDialogue();
    /// That, and closes the how-to if it is open.
    void ReadEverything();

    /// The items that are left to find.
    static std::vector<const tagLEVELITEM*> SoughtItems();
    /// Where a tap finds this very item in the present view, if anywhere.
    static std::optional<POINT> PointOnItem(const tagLEVELITEM& item);
    void FindItem(const tagLEVELITEM& item);
    /// Finds what is left, until the outro, the end panel or the interlude follows.
    void FindEverything();
    /// That, and reads the outro.
    void FinishLevel();
    void LeaveEndPanel();

    /// Two neighbouring cells of the interlude's board whose swap makes a run, once the board is at rest.
    std::pair<POINT, POINT> FindSwap();
    static POINT PointOnCell(POINT ptCell);
    void SkipInterlude();

    /// From the main menu or the map through the level, and any interlude, to whatever comes after its end panel.
    void PlayLevel();

    /// The address that the game has had the browser open; waits a moment for it.
    std::string OpenedAddress() const;

private:
    std::string savedSearchPath;
};
