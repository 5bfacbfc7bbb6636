/*
 * Draws the dimmed backdrop, then the board through its own camera, and last the splashes and the
 * countdown in screen coordinates. Blocks are drawn from the cells they already belong to, and
 * BlockRect adds the offset and scale that make them slide, fall and shrink. Drawing also drives
 * the game, since Render is where the animation advances.
 */
#include "Game/Match3/Match3.h"

#include "Common/Core/Maths/Curves.h"
#include "Common/Core/Maths/Scalar.h"
#include "Game/Screen/Lettering.h"
#include "Game/Screen/Painting.h"
#include "Game/Setup/Assets.h"
#include "Game/States/Fade.h"
#include "Game/States/GameState.h"

namespace
{
constexpr float BACKDROP_ALPHA = 128;
constexpr float BLOCK_IN_CELL = 0.9f;
constexpr float COUNTDOWN_SECONDS = 4;
constexpr tagSPLASHSTYLE BOARD_SPLASHES = {.fFontScale = 0.5f, .fFadeFrom = 0.5f};
} // namespace

void CMatch3::Render()
{
    ResetCamera();
    DimScreen(IsLevelOver() ? 1 : Opacity(), BACKDROP_ALPHA);
    if (cvMatch3.fScale > 0)
    {
        SetCamera(cvMatch3.vCenter, cvMatch3.fScale);
        DrawImage(htexBkgd.get(), GetScreenRect());
        DrawBoard();
        ResetCamera();
    }
    // Runs after the board is drawn, so a fresh swap is first seen at its full offset. The next
    // Update then finds the blocks that have arrived.
    Animate(OSEnv.fFI, GetFadeStep());
    RenderSplashes(pSplashes, BOARD_SPLASHES);
    DrawCountdown();
}

tagFRECT CMatch3::CellRect(POINT ptCell) const
{
    tagFRECT rc = {0, 0, vCellSize.x, vCellSize.y};
    OffsetRectF(rc, vBoardOrigin.x + ToVec2(ptCell).x * vCellSize.x, vBoardOrigin.y + ToVec2(ptCell).y * vCellSize.y);
    return rc;
}

tagFRECT CMatch3::BlockRect(POINT ptCell, const tagM3CELL& cell) const
{
    const tagFRECT rcCell = CellRect(ptCell);
    tagFRECT rc = bScaling ? Scaled(rcCell, BLOCK_IN_CELL)
                           : RectAround(rcCell.Center(), ImageSize(htexBlocks[cell.dwBlock].get()));
    OffsetRectF(rc, cell.vOffset.x, cell.vOffset.y);
    return Scaled(rc, cell.fScale);
}

/// Clipped, so that new blocks fall in from behind the board's upper edge.
void CMatch3::DrawBoard() const
{
    const tagFRECT rcLast = CellRect({dwCols - 1, dwRows - 1});
    const CClipScope clip({vBoardOrigin.x, vBoardOrigin.y, rcLast.right, rcLast.bottom});
    POINT ptCell;
    for (int32_t iIndex = 0; CellCoords(iIndex, ptCell); ++iIndex)
        DrawImage(htexCell.get(), CellRect(ptCell));
    // A second pass, so that the image of a neighbouring cell does not cover a block sliding
    // across it.
    for (int32_t iIndex = 0; CellCoords(iIndex, ptCell); ++iIndex)
        DrawBlock(ptCell, aCells[iIndex]);
}

void CMatch3::DrawBlock(POINT ptCell, const tagM3CELL& cell) const
{
    tagFRECT rc = BlockRect(ptCell, cell);
    // Only blocks at full size are put on whole pixels; rounding a shrinking one would make it
    // jitter.
    if (cell.fScale == 1)
        OffsetRectF(rc, RoundFloat(rc.left) - rc.left, RoundFloat(rc.top) - rc.top);

    tagITEXINFO* htex = htexBlocks[cell.dwBlock].get();
    if (fShadow != 0)
        DrawShadow(htex, rc, {rc.Width() * fShadow, rc.Height() * fShadow});
    DrawImage(htex, rc);
}

void CMatch3::DrawCountdown() const
{
    const float fWait = fTimeLeft - fTimeLimit;
    if (!IsCountingDown() || fWait > COUNTDOWN_SECONDS)
        return;
    const CFontScope font(pFontSplash.get(), 1, FONTF_SHADOW);
    // A wait of 3.7 shows 3, and one below 1 shows the word instead. Of the 4.5 seconds of intro,
    // the first half second has no label.
    const auto dwSeconds = static_cast<uint32_t>(fWait);
    const uint32_t dwColor = Faded(COLOR_WHITE, PopInCurve(fTimeLeft - std::floor(fTimeLeft), 1));
    PrintLabel(cvMatch3.ToScreen(ToRectF(rcBoard).Center()), dwColor,
               dwSeconds > 0 ? NumberText(dwSeconds) : Translate("Go!"));
}
