#include "Game/Level/EndPanel.h"

#include "Common/Core/Maths/Scalar.h"
#include "Game/Level/Level2D.h"
#include "Game/Screen/Lettering.h"
#include "Game/Screen/Painting.h"
#include "Game/Setup/Assets.h"
#include "Game/Setup/Tuning.h"
#include "Game/States/GameState.h"

#include <cmath>

namespace
{
/// Widths of the text, as parts of the panel or of the screen.
constexpr float STORY_WIDTH = 0.585f;
constexpr float UNFRAMED_WIDTH = 0.6f;

/// The panel turns a second into points in each frame, so that the player sees it happen.
constexpr float SECONDS_PAID_A_FRAME = 1;

/// Each second of the clock, and what is left of the last one, is worth a tenth of a find.
uint32_t PointsForTime(float fSeconds)
{
    return static_cast<uint32_t>(TruncToInt(std::ceil(fSeconds))) * (Tuning.dwScorePerItem / 10);
}

void PayForTimeLeft(CLevel2D& level, float fSeconds)
{
    if (level.fTimeLeft <= 0)
        return;
    OSEnv.dwScore += PointsForTime(std::min(level.fTimeLeft, fSeconds));
    level.fTimeLeft = std::max(0.0f, level.fTimeLeft - fSeconds);
}

/// What the story has to say about this level, if anything.
std::optional<CUiText> GetLevelText()
{
    const auto szKey = CText<32>::Formatted("Level%02uWon", OSEnv.dwLvlNo + 1);
    const CUiText szText = Translate(szKey);
    if (szText == szKey.View())
        return std::nullopt;
    return FillPlaceholder(szText, "%d", NumberText(OSEnv.dwScore));
}

void DrawVerdict(const tagHUD& hud, bool bWon, uint32_t dwColor)
{
    const auto levelText = bWon ? GetLevelText() : std::nullopt;
    const CUiText szText = levelText.value_or(GetVerdict(bWon));
    if (!hud.iText)
    {
        const CFontScope font(pFontSplash.get());
        const CUiText szWrapped = Wrapped(szText, UNFRAMED_WIDTH * GetScreenRect().Width());
        const tagVEC2 vMiddle = GetScreenRect().Center();
        PrintTextCenteredX(vMiddle.x, vMiddle.y - MeasureText(szWrapped).fHeight, dwColor, szWrapped);
        return;
    }

    DrawItem(hud.pHudItems[*hud.iText], dwColor);
    if (levelText)
    {
        const CFontScope font(pFontDialog.get());
        PrintHeading(szText, ToRectF(hud.rcText), dwColor, STORY_WIDTH);
    }
    else
    {
        const CFontScope font(pFontSplash.get(), 1, FONTF_SHADOW);
        PrintHeading(szText, ToRectF(hud.rcText), dwColor);
    }
}
} // namespace

uint32_t GetTimeBonus(const CLevel2D& level)
{
    return level.fTimeLeft > 0 ? PointsForTime(level.fTimeLeft) : 0;
}

void PayTimeBonus(CLevel2D& level)
{
    PayForTimeLeft(level, level.fTimeLeft);
}

CUiText GetVerdict(bool bWon)
{
    return Translate(bWon ? "Well done!" : "You failed!");
}

void DrawEndPanel(CLevel2D& level, CLevel2D& played)
{
    if (IsLevelOver())
    {
        const bool bWon = OSEnv.dwState == GAME_STATE_LEVEL_WON;
        if (bWon)
            PayForTimeLeft(level, SECONDS_PAID_A_FRAME);

        const uint32_t dwColor = Faded(COLOR_WHITE, played.Opacity());
        DimScreen(played.Opacity());
        DrawVerdict(level.Hud, bWon, dwColor);
        const tagFRECT rcRoom = level.Hud.rcText.Width() > 0 ? ToRectF(level.Hud.rcText) : GetScreenRect();
        PrintTapToContinue(rcRoom.Width(), 0.5f, dwColor);
    }
    played.StepFade();
}
