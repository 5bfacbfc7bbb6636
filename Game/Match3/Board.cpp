/*
 * Stores the blocks in one flat array, row after row, and updates it at once when a block is
 * swapped or falls; the picture lags behind as an offset that runs to zero. In each round Resolve
 * comes first: it frees blocks that have arrived, marks runs, judges swaps and flags scored blocks
 * as removed. Refill follows and relies on the count of moves that Resolve left. Animate then
 * moves the offsets and shrinks removed blocks, which is what the next Settle and Refill wait for.
 */
#include "Game/Match3/Board.h"

#include "Common/Core/Maths/Random.h"
#include "Common/Core/Maths/Scalar.h"

#include <algorithm>

namespace
{
constexpr uint32_t IN_MOTION = M3CELL_BUSY | M3CELL_MOVING;
constexpr float SWAP_FRAMES = 10;
constexpr float FALL_FRAMES = 12; ///< For one cell, in the top row.
constexpr float DROP_FRAMES = 4;  ///< The same for a whole new board.
// Bounds the search in FillBoard, which would otherwise never end on a board too small for a move,
// such as 2 by 1.
constexpr int MAX_DEALS = 1000;

/// Two equal blocks, and the places from which one swap brings in a third. All are relative to the first block.
struct tagMOVEPATTERN
{
    POINT ptSecond;
    std::span<const POINT> aThirds;
};

// The pair lies in columns 0 and 1. The first three places bring a block into column 2, the last
// three into column -1.
constexpr POINT ROW_ENDS[] = {{3, 0}, {2, -1}, {2, 1}, {-2, 0}, {-1, -1}, {-1, 1}};
constexpr POINT ROW_GAP[] = {{1, -1}, {1, 1}};
constexpr POINT COLUMN_ENDS[] = {{0, 3}, {-1, 2}, {1, 2}, {0, -2}, {-1, -1}, {1, -1}};
constexpr POINT COLUMN_GAP[] = {{-1, 1}, {1, 1}};
constexpr tagMOVEPATTERN aMovePatterns[] = {
    {{1, 0}, ROW_ENDS}, {{2, 0}, ROW_GAP}, {{0, 1}, COLUMN_ENDS}, {{0, 2}, COLUMN_GAP}};

constexpr POINT RUN_DIRECTIONS[] = {{1, 0}, {0, 1}};

constexpr POINT Step(POINT pt, POINT ptDirection, int32_t iSteps = 1)
{
    return {pt.x + ptDirection.x * iSteps, pt.y + ptDirection.y * iSteps};
}

/// Starts a block that has just come from the neighbour in that direction, along one axis.
void SlideFrom(float& fOffset, float& fSpeed, float fDistance)
{
    fOffset = fDistance;
    fSpeed = -fDistance / SWAP_FRAMES;
}

// Has to run before the cells trade contents. The offset lets a block stored at ptTo still appear
// at ptFrom: from column 2 to 3, with cells 40 wide, it is -40 and the speed is 4. When the
// columns differ, a difference in rows is ignored.
void StartSlide(tagM3CELL& cell, POINT ptFrom, POINT ptTo, tagVEC2 vCellSize)
{
    if (ptFrom.x != ptTo.x)
        SlideFrom(cell.vOffset.x, cell.vSpeed.x, ptFrom.x < ptTo.x ? -vCellSize.x : vCellSize.x);
    else if (ptFrom.y != ptTo.y)
        SlideFrom(cell.vOffset.y, cell.vSpeed.y, ptFrom.y < ptTo.y ? -vCellSize.y : vCellSize.y);
    cell.dwFlags |= IN_MOTION;
}

void MoveHome(float& fOffset, float& fSpeed, float fFrames)
{
    // The step is capped at the distance left, so the offset lands on exactly 0: -3 at a speed of
    // 4 moves by 3. The speed must point toward zero. Once it drops to 0 itself, Settle knows the
    // block has arrived.
    fOffset += (fSpeed > 0 ? 1.0f : -1.0f) * std::min(AbsF(fOffset), AbsF(fSpeed) * fFrames);
    if (fOffset == 0)
        fSpeed = 0;
}
} // namespace

int32_t CBoard::CellIndex(int32_t iColumn, int32_t iRow) const
{
    // Both axes are tested, because on 8 columns the place at column 8, row 0 would otherwise pass
    // as index 8, the start of row 1.
    const bool bOnBoard = iColumn >= 0 && iColumn < dwCols && iRow >= 0 && iRow < dwRows;
    return bOnBoard ? iColumn + iRow * dwCols : M3_NONE;
}

bool CBoard::CellCoords(int32_t iIndex, POINT& ptCell) const
{
    if (iIndex < 0 || iIndex >= CellCount())
        return false;
    ptCell = CoordsOf(iIndex);
    return true;
}

tagM3CELL* CBoard::CellByIndex(int32_t iIndex)
{
    return iIndex >= 0 && iIndex < CellCount() ? &aCells[iIndex] : nullptr;
}

int32_t CBoard::BlockAt(int32_t iColumn, int32_t iRow) const
{
    const int32_t iIndex = CellIndex(iColumn, iRow);
    return iIndex == M3_NONE ? M3_NONE : aCells[iIndex].dwBlock;
}

uint32_t CBoard::CellFlags(int32_t iColumn, int32_t iRow) const
{
    const int32_t iIndex = CellIndex(iColumn, iRow);
    return iIndex == M3_NONE ? 0 : aCells[iIndex].dwFlags;
}

tagM3CELL* CBoard::SetCellFlags(int32_t iColumn, int32_t iRow, uint32_t dwFlags)
{
    tagM3CELL* pCell = CellAt(iColumn, iRow);
    if (pCell)
        pCell->dwFlags |= dwFlags;
    return pCell;
}

void CBoard::ClearCellFlags(int32_t iColumn, int32_t iRow, uint32_t dwFlags)
{
    if (tagM3CELL* pCell = CellAt(iColumn, iRow))
        pCell->dwFlags &= ~dwFlags;
}

bool CBoard::IsBlock(int32_t iColumn, int32_t iRow, int32_t iBlock) const
{
    return iBlock != M3_NONE && BlockAt(iColumn, iRow) == iBlock;
}

bool CBoard::SameBlocks(POINT a, POINT b) const
{
    const bool bBusy = ((CellFlags(a.x, a.y) | CellFlags(b.x, b.y)) & M3CELL_BUSY) != 0;
    return !bBusy && IsBlock(a.x, a.y, BlockAt(b.x, b.y));
}

bool CBoard::FillBoard()
{
    for (int iDeal = 0; iDeal < MAX_DEALS && dwBlocks > 0; ++iDeal)
    {
        // The order matters: RandomBlockWithoutRun looks left and up, where the cells must already
        // belong to this deal.
        for (int32_t iIndex = 0; iIndex < CellCount(); ++iIndex)
        {
            const POINT ptCell = CoordsOf(iIndex);
            // Each block starts one board height up. With 8 rows the top one arrives after 32
            // frames, the bottom one after about 17. IN_MOTION stays unset, or the two checks
            // below would pass over these cells.
            aCells[iIndex] = {.dwBlock = RandomBlockWithoutRun(ptCell),
                              .vOffset = {0, -static_cast<float>(dwRows) * vCellSize.y},
                              .vSpeed = {0, FallFactor(ptCell.y) * vCellSize.y / DROP_FRAMES}};
        }
        if (FindMatches() == 0 && HasMove() > 0)
            return true;
    }
    return false;
}

int32_t CBoard::FindMatches()
{
    ClearMarks(M3CELL_MATCHED);
    for (int32_t iIndex = 0; iIndex < CellCount(); ++iIndex)
    {
        const POINT ptCell = CoordsOf(iIndex);
        for (const POINT ptDirection : RUN_DIRECTIONS)
        {
            const POINT aRun[] = {ptCell, Step(ptCell, ptDirection), Step(ptCell, ptDirection, 2)};
            if (!SameBlocks(aRun[0], aRun[1]) || !SameBlocks(aRun[0], aRun[2]))
                continue;
            for (const POINT pt : aRun)
                SetCellFlags(pt.x, pt.y, M3CELL_MATCHED);
        }
    }
    return static_cast<int32_t>(std::ranges::count_if(Cells(), [](auto& cell) { return cell.Has(M3CELL_MATCHED); }));
}

int32_t CBoard::HasMove()
{
    ClearMarks(M3CELL_MOVE);
    int32_t iMoves = 0;
    for (int32_t iIndex = 0; iIndex < CellCount(); ++iIndex)
    {
        const POINT ptCell = CoordsOf(iIndex);
        const auto isThird = [&](POINT pt) {
            return IsBlock(ptCell.x + pt.x, ptCell.y + pt.y, aCells[iIndex].dwBlock);
        };
        for (const tagMOVEPATTERN& pattern : aMovePatterns)
        {
            if (SameBlocks(ptCell, Step(ptCell, pattern.ptSecond)) && std::ranges::any_of(pattern.aThirds, isThird))
            {
                aCells[iIndex].dwFlags |= M3CELL_MOVE;
                ++iMoves;
            }
        }
    }
    return iMoves;
}

void CBoard::SwapCells(int32_t iFirst, int32_t iSecond)
{
    tagM3CELL* pFirst = CellByIndex(iFirst);
    tagM3CELL* pSecond = CellByIndex(iSecond);
    if (!pFirst || !pSecond || pFirst->Has(M3CELL_REMOVED) || pSecond->Has(M3CELL_REMOVED))
        return;
    StartSlide(*pFirst, CoordsOf(iFirst), CoordsOf(iSecond), vCellSize);
    StartSlide(*pSecond, CoordsOf(iSecond), CoordsOf(iFirst), vCellSize);
    // Whole cells trade places, with their offset, speed and partner, so the slides are set before
    // this and the partners after it.
    std::swap(*pFirst, *pSecond);
    pFirst->iPartner = iSecond;
    pSecond->iPartner = iFirst;
}

void CBoard::SwapBack(int32_t iFirst, int32_t iSecond)
{
    SwapCells(iFirst, iSecond);
    // Otherwise Resolve would judge the return as a new swap, find no run and send the blocks to
    // and fro.
    EndSwap(iFirst);
    EndSwap(iSecond);
}

void CBoard::SpawnCell(int32_t iColumn, int32_t iRow)
{
    if (!CellAt(iColumn, iRow))
        return;
    // A swap is judged only where it was made: once a half of it falls, both blocks keep the places they reach.
    for (int32_t iAbove = 0; iAbove < iRow; ++iAbove)
        EndSwap(CellIndex(iColumn, iAbove));
    // Goes from the bottom up, so that a block is copied down before its own cell is overwritten.
    for (; iRow >= 0; --iRow)
    {
        tagM3CELL& cell = aCells[CellIndex(iColumn, iRow)];
        cell = iRow > 0 ? aCells[CellIndex(iColumn, iRow - 1)] : tagM3CELL{.dwBlock = RandomBlock()};
        cell.dwFlags |= IN_MOTION;
        // Subtracted rather than set, so a block that is still falling keeps the distance it has
        // left and gains one more cell.
        cell.vOffset.y -= vCellSize.y;
        cell.vSpeed.y = FallFactor(iRow) * vCellSize.y / FALL_FRAMES;
    }
}

tagM3OUTCOME CBoard::Resolve()
{
    Settle();
    dwMatches = FindMatches();
    dwMoves = HasMove();

    tagM3OUTCOME outcome;
    for (int32_t iIndex = 0; iIndex < CellCount(); ++iIndex)
    {
        tagM3CELL& cell = aCells[iIndex];
        if (cell.Has(M3CELL_BUSY))
            continue;
        if (cell.iPartner != M3_NONE && !JudgeSwap(iIndex))
        {
            outcome.bSwappedBack = true;
        }
        else if (cell.Has(M3CELL_MATCHED))
        {
            cell.fScale = 1;
            // ClearMarks passes over busy cells, so the match mark has to go here, or FindMatches
            // would keep counting this cell.
            cell.dwFlags = (cell.dwFlags & ~M3CELL_MATCHED) | M3CELL_REMOVED | M3CELL_BUSY;
            // Each block beyond the third is worth more than the one before.
            const auto iEarlier = static_cast<int32_t>(outcome.aRemoved.size());
            // Five blocks get 1, 1, 1, 2 and 3. The count covers the whole board in this call, not
            // a single run.
            outcome.aRemoved.push_back({CoordsOf(iIndex), std::max(1, iEarlier - 1)});
        }
    }
    return outcome;
}

void CBoard::Refill()
{
    // Ascending order fills the upper of two holes in a column first. The other way round,
    // SpawnCell would copy the upper hole down into a cell that this loop has already passed.
    for (int32_t iIndex = 0; iIndex < CellCount(); ++iIndex)
    {
        if (aCells[iIndex].Has(M3CELL_REMOVED) && aCells[iIndex].fScale <= 0)
            SpawnCell(CoordsOf(iIndex).x, CoordsOf(iIndex).y);
    }
    // Moving blocks count toward no move, so only a board at rest can be told to have none.
    if (dwMoves == 0 && IsAtRest())
        FillBoard();
}

void CBoard::Animate(float fFrames, float fShrink)
{
    for (tagM3CELL& cell : Cells())
    {
        MoveHome(cell.vOffset.x, cell.vSpeed.x, fFrames);
        MoveHome(cell.vOffset.y, cell.vSpeed.y, fFrames);
        if (cell.Has(M3CELL_REMOVED))
            cell.fScale = std::max(0.0f, cell.fScale - fShrink);
    }
}

bool CBoard::IsAtRest() const
{
    return std::none_of(aCells.begin(), aCells.begin() + CellCount(), [](auto& cell) { return cell.Has(M3CELL_BUSY); });
}

void CBoard::ClearMarks(uint32_t dwFlag)
{
    for (tagM3CELL& cell : Cells())
    {
        if (!cell.Has(M3CELL_BUSY))
            cell.dwFlags &= ~dwFlag;
    }
}

int32_t CBoard::RandomBlock() const
{
    return static_cast<int32_t>(Rand()) % dwBlocks;
}

/// Dealing blindly, a large board would almost never come out free of runs. This looks at the cells dealt before.
int32_t CBoard::RandomBlockWithoutRun(POINT ptCell) const
{
    std::vector<int32_t> aAllowed;
    for (int32_t iBlock = 0; iBlock < dwBlocks; ++iBlock)
    {
        const bool bRow = IsBlock(ptCell.x - 1, ptCell.y, iBlock) && IsBlock(ptCell.x - 2, ptCell.y, iBlock);
        const bool bColumn = IsBlock(ptCell.x, ptCell.y - 1, iBlock) && IsBlock(ptCell.x, ptCell.y - 2, iBlock);
        if (!bRow && !bColumn)
            aAllowed.push_back(iBlock);
    }
    // With two kinds, a pair of one to the left and a pair of the other above rule out both. The
    // random pick then completes a run, and FillBoard deals again.
    return aAllowed.empty() ? RandomBlock() : aAllowed[Rand() % aAllowed.size()];
}

/// Lower rows fall faster, so that a falling column draws apart.
float CBoard::FallFactor(int32_t iRow) const
{
    return static_cast<float>(iRow) / static_cast<float>(dwRows) + 1;
}

/// A removed block that has fallen stays busy, or it could score a second time.
void CBoard::Settle()
{
    for (tagM3CELL& cell : Cells())
    {
        if (cell.Has(M3CELL_MOVING) && cell.vSpeed == tagVEC2{})
            cell.dwFlags &= cell.Has(M3CELL_REMOVED) ? ~M3CELL_MOVING : ~IN_MOTION;
    }
}

/// Lets a swap stand when either block is part of a run, and takes it back otherwise.
bool CBoard::JudgeSwap(int32_t iIndex)
{
    tagM3CELL& cell = aCells[iIndex];
    tagM3CELL& partner = aCells[cell.iPartner];
    if (!cell.Has(M3CELL_MATCHED) && !partner.Has(M3CELL_MATCHED))
    {
        SwapBack(iIndex, cell.iPartner);
        return false;
    }
    // Closes both halves, so a partner without a run is not judged on its own turn and keeps its
    // new place.
    EndSwap(iIndex);
    return true;
}

void CBoard::EndSwap(int32_t iIndex)
{
    tagM3CELL* pCell = CellByIndex(iIndex);
    if (!pCell)
        return;
    // The partner may have been swapped again since. After swapping cells 0 and 1, then 1 and 2,
    // cell 0 still names 1 but 1 names 2, and that later swap must stay open.
    if (tagM3CELL* pPartner = CellByIndex(pCell->iPartner); pPartner && pPartner->iPartner == iIndex)
        pPartner->iPartner = M3_NONE;
    pCell->iPartner = M3_NONE;
}
