/// The rules of the match-3 board: runs, moves, swaps and falling blocks. It neither draws nor sounds.
#pragma once

#include "Common/Core/Maths/Vector.h"
#include "Platform/System/Geometry.h"

#include <array>
#include <span>
#include <vector>

constexpr uint32_t M3CELL_BUSY = 0x1;        ///< Sliding, falling or removed, and so part of no run.
constexpr uint32_t M3CELL_MOVING = 0x2;      ///< Sliding or falling.
constexpr uint32_t M3CELL_MOVE = 0x100;      ///< One swap would complete a run that starts here.
constexpr uint32_t M3CELL_MATCHED = 0x200;   ///< Part of a run.
constexpr uint32_t M3CELL_REMOVED = 0x10000; ///< Scored; it shrinks until the cell is refilled.

constexpr int32_t M3_MAX_SIDE = 16;
constexpr int32_t M3_MAX_BLOCKS = 16;
/// Stands for no cell and for no block.
constexpr int32_t M3_NONE = -1;

struct tagM3CELL
{
    bool Has(uint32_t dwFlag) const { return (dwFlags & dwFlag) != 0; }

    int32_t dwBlock = 0;
    int32_t iPartner = M3_NONE; ///< The cell it was swapped with, until that swap is judged.
    uint32_t dwFlags = 0;
    float fScale = 1;
    tagVEC2 vOffset; ///< Of the block from its cell, in pixels.
    tagVEC2 vSpeed;  ///< With which the offset goes to zero.
};

/// What `CBoard::Resolve` did.
struct tagM3OUTCOME
{
    struct tagREMOVED
    {
        POINT ptCell;
        int32_t iMultiplier = 1;
    };

    std::vector<tagREMOVED> aRemoved;
    bool bSwappedBack = false;
};

/// A cell is named by its column and row, or by its index, which counts along the rows.
class CBoard
{
public:
    /// Off the board these give `M3_NONE`, null, 0 or false, and change nothing.
    int32_t CellIndex(int32_t iColumn, int32_t iRow) const;
    bool CellCoords(int32_t iIndex, POINT& ptCell) const;
    tagM3CELL* CellByIndex(int32_t iIndex);
    tagM3CELL* CellAt(int32_t iColumn, int32_t iRow) { return CellByIndex(CellIndex(iColumn, iRow)); }
    int32_t BlockAt(int32_t iColumn, int32_t iRow) const;
    uint32_t CellFlags(int32_t iColumn, int32_t iRow) const;
    tagM3CELL* SetCellFlags(int32_t iColumn, int32_t iRow, uint32_t dwFlags);
    void ClearCellFlags(int32_t iColumn, int32_t iRow, uint32_t dwFlags);
    bool IsBlock(int32_t iColumn, int32_t iRow, int32_t iBlock) const;
    /// Whether both cells are at rest and hold the same kind of block.
    bool SameBlocks(POINT a, POINT b) const;

    /// Drops in a new board that has a move and no run. False when its size and its blocks allow none.
    bool FillBoard();
    /// Marks the cells that are part of a run, and counts them.
    int32_t FindMatches();
    /// Marks the cells at which a swap would complete a run, and counts the ways.
    int32_t HasMove();

    /// Lets two blocks slide into each other's cells. Whether they are neighbours is the caller's concern.
    void SwapCells(int32_t iFirst, int32_t iSecond);
    /// A swap that is not judged again.
    void SwapBack(int32_t iFirst, int32_t iSecond);
    /// Lets the blocks above a cell fall into it, with a new one at the top. A swap that falls is no longer judged.
    void SpawnCell(int32_t iColumn, int32_t iRow);

    /// Removes the runs among the blocks at rest, and takes back the swaps that made none.
    tagM3OUTCOME Resolve();
    /// Refills the cells whose blocks have vanished, and replaces a board that is at rest without a move.
    void Refill();
    /// Moves the blocks on by so many reference frames, and shrinks the removed ones by a step.
    void Animate(float fFrames, float fShrink);
    bool IsAtRest() const;

    int32_t dwBlocks = 0; ///< Kinds of block.
    int32_t dwCols = 0;
    int32_t dwRows = 0;
    tagVEC2 vCellSize;
    std::array<tagM3CELL, M3_MAX_SIDE * M3_MAX_SIDE> aCells;
    int32_t dwMoves = 0; ///< As counted by the last `Resolve`.
    int32_t dwMatches = 0;

private:
    int32_t CellCount() const { return dwCols * dwRows; }
    std::span<tagM3CELL> Cells() { return std::span(aCells).first(static_cast<size_t>(CellCount())); }
    POINT CoordsOf(int32_t iIndex) const { return {iIndex % dwCols, iIndex / dwCols}; }
    void ClearMarks(uint32_t dwFlag);
    int32_t RandomBlock() const;
    int32_t RandomBlockWithoutRun(POINT ptCell) const;
    float FallFactor(int32_t iRow) const;
    void Settle();
    bool JudgeSwap(int32_t iIndex);
    /// Leaves the cell and the partner that names it without a swap to judge.
    void EndSwap(int32_t iIndex);
};
