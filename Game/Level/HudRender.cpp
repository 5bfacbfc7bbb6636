/*
 * Draws the HUD over the level or over its interlude, layer by layer from the panel up to the end
 * panel. Both entry points share the same parts, but in the interlude the clock, the shown score
 * and the fade are those of the board. Drawing also moves state on: the shown score, the pulse of
 * the time bar, the count of items being taken and the fade all advance here, so a second call in
 * one frame would make them run too fast.
 */
#include "Game/Level/Hud.h"

#include "Common/Interface/Particles/EmitterManager.h"
#include "Game/Level/EndPanel.h"
#include "Game/Level/ItemList.h"
#include "Game/Level/Level2D.h"
#include "Game/Level/Take.h"
#include "Game/Match3/Match3.h"
#include "Game/Screen/Gestures.h"
#include "Game/Screen/Lettering.h"
#include "Game/Screen/Painting.h"
#include "Game/Setup/Assets.h"
#include "Game/Setup/Tuning.h"
#include "Game/States/GameState.h"

namespace
{
constexpr uint32_t PLAIN_PANEL_COLOR = 0xc0000000;
constexpr uint32_t SCORE_STEP = 10;
constexpr float PRESSED_SCALE = 0.9f;
constexpr tagSPLASHSTYLE LEVEL_SPLASHES = {.fFontScale = 1, .fFadeFrom = 0.75f};

void DrawPanel(const tagHUD& hud)
{
    // Without items there is only the plain area that LoadHud falls back on.
    if (hud.pHudItems.empty())
        FillRect(ToRectF(hud.rcHud), PLAIN_PANEL_COLOR);
    for (size_t index = 0; index < hud.pHudItems.size(); ++index)
    {
        const tagLEVELITEM& item = hud.pHudItems[index];
        // What is left out here is drawn by the functions that follow, or, for the end panel, by
        // DrawEndPanel.
        if (!item.bDummy && !item.bIcon && !item.bText && index != hud.iTime0)
            DrawItem(item);
    }
}

void DrawHintIcons(const tagHUD& hud)
{
    uint32_t dwHint = 0;
    for (const tagHUD::CIndex& icon : {hud.iHint1, hud.iHint2, hud.iHint3, hud.iHint4, hud.iHint5})
    {
        // The number goes up even where the HUD has no such icon, so it stays in step with the
        // list. With two hints held and "hint1" lacking, only "hint2" is drawn.
        if (++dwHint <= OSEnv.dwHints && icon)
            DrawItem(hud.pHudItems[*icon]);
    }
}

/// The bar empties from the right, and pulses when time is short.
void DrawTimeBar(tagHUD& hud, const CLevel2D& timed)
{
    if (!hud.iTime0)
        return;
    tagLEVELITEM& bar = hud.pHudItems[*hud.iTime0];
    // A part of the limit: 45 of 180 seconds give 0.25. Time above the limit still shows a full
    // bar, and a limit of zero an empty one instead of a division by zero.
    const float fLeft = timed.fTimeLimit > 0 ? std::min(timed.fTimeLeft / timed.fTimeLimit, 1.0f) : 0;

    uint32_t dwColor = COLOR_WHITE;
    // The limits are parts of the bar, not seconds. Critical is looked at only within Warning, so
    // its limit matters only when it is the lower one.
    if (const auto& time = Tuning.Time; fLeft <= time.Warning.fLimit)
    {
        // The bar's own fTakeTime serves as the phase of the pulse.
        dwColor = Faded(dwColor, Pulse(bar.fTakeTime, time.fAlpha));
        bar.fTakeTime += OSEnv.fFI * (fLeft <= time.Critical.fLimit ? time.Critical : time.Warning).fSpeed;
    }
    DrawImage(bar.htexImage.get(), ToRectF(bar.rcItem), dwColor, fLeft);
}

void DrawIcons(const tagHUD& hud)
{
    for (const tagLEVELITEM& item : hud.pHudItems)
    {
        if (item.bIcon)
            DrawItem(item);
    }
}

void DrawScore(const tagHUD& hud, uint32_t& dwShownScore)
{
    if (hud.rcPoints.Width() > 0)
    {
        const CFontScope font(pFontScore.get());
        PrintLabel(ToRectF(hud.rcPoints).Center(), COLOR_WHITE, NumberText(dwShownScore));
    }
    // Moves by the smaller of the step and the distance, so it lands exactly and the unsigned
    // difference cannot wrap. Shown 95 and real 118 run through 105 and 115 to 118.
    if (dwShownScore < OSEnv.dwScore)
        dwShownScore += std::min(SCORE_STEP, OSEnv.dwScore - dwShownScore);
    else
        dwShownScore -= std::min(SCORE_STEP, dwShownScore - OSEnv.dwScore);
}

void DrawTakenItems(CLevel2D& level)
{
    // Counted anew in each frame for CheckForEnd. An item is counted after its update, so one that
    // is done in this frame still holds the win back until the next.
    level.dwTaking = 0;
    for (tagLEVELITEM& item : level.pItems)
    {
        if (!item.IsBeingTaken())
            continue;
        UpdateTakeItem(level, item);
        ++level.dwTaking;
    }
    pEmitterManager->Render();
}

void DrawSkipButton(const CMatch3& board)
{
    // Outside play, as when the end panel is up, a finger on the button does not press it.
    const bool bPressed = OSEnv.dwState == GAME_STATE_PLAY && IsHeldIn(board.rcSkip);
    const uint32_t dwColor = Faded(COLOR_WHITE, board.Opacity());
    DrawImage((bPressed ? board.htexSkipDown : board.htexSkip).get(), ToRectF(board.rcSkip), dwColor);

    const CFontScope font(pFontDialog.get(), bPressed ? PRESSED_SCALE : 1);
    PrintLabel(ToRectF(board.rcSkip).Center(), dwColor, Translate("Skip"));
}
} // namespace

void RenderHud(CLevel2D& level)
{
    const COverlayScope view;
    DrawPanel(level.Hud);
    DrawHintIcons(level.Hud);
    DrawTimeBar(level.Hud, level);
    DrawIcons(level.Hud);
    DrawScore(level.Hud, level.dwShownScore);
    DrawItemList(level);
    DrawTakenItems(level);
    RenderSplashes(level.pSplashes, LEVEL_SPLASHES);
    // Drawn last, because it dims what is already on the screen.
    DrawEndPanel(level, level);
}

void RenderMatch3Hud(CLevel2D& level)
{
    const COverlayScope view;
    CMatch3& board = *level.pMatch3;
    DrawPanel(level.Hud);
    DrawTimeBar(level.Hud, board);
    DrawIcons(level.Hud);
    DrawScore(level.Hud, board.dwShownScore);
    if (board.HasSkipButton())
        DrawSkipButton(board);
    // The time left on the level itself is still what is paid out; the board lends only its fade.
    DrawEndPanel(level, board);
}
