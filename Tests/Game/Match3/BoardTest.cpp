/*
 * Checks the rules of the match-three board on small boards drawn as text, without a window or a
 * running game. BoardOf turns rows of letters into cells; the tests then call the board directly
 * or drive it frame by frame with Step and NextOutcome. They judge by what Resolve reported and by
 * where the blocks ended up. SomeSwapMakesARun tries out swaps one by one, to compare with the
 * board's own answer, and OldBlocks shows whether blocks were lost on the way.
 */
#include "Game/Match3/Board.h"

#include "Common/Core/Maths/Random.h"

#include <gmock/gmock.h>

#include <map>

namespace
{
using testing::ElementsAre;

/// A letter is a kind of block, and each '.' a block like no other.
CBoard BoardOf(const std::vector<std::string>& rows)
{
    CBoard board;
    board.dwBlocks = M3_MAX_BLOCKS;
    board.dwCols = static_cast<int32_t>(rows[0].size());
    board.dwRows = static_cast<int32_t>(rows.size());
    board.vCellSize = {40, 40};
    int32_t iIndex = 0;
    for (const std::string& row : rows)
    {
        for (const char c : row)
        {
            // A '.' becomes 1000 plus its index, so no two are alike and none can join a run:
            // "aa.a" gives 97, 97, 1002 and 97. The rows are laid end to end, so they must be
            // equally long.
            board.aCells[iIndex].dwBlock = c == '.' ? 1000 + iIndex : c;
            ++iIndex;
        }
    }
    return board;
}

// One frame of play. The outcome is that of Resolve, so blocks that Refill brings in can count no
// earlier than the next step. 0.0625 is a sixteenth, which a float holds exactly.
tagM3OUTCOME Step(CBoard& board)
{
    tagM3OUTCOME outcome = board.Resolve();
    board.Refill();
    board.Animate(1, 0.0625f);
    return outcome;
}

/// Steps until the board does something.
tagM3OUTCOME NextOutcome(CBoard& board)
{
    // The fresh outcome is empty, so at least one step is taken. After 20 quiet steps the caller
    // gets an empty outcome, which is how a test can see that nothing more happened.
    tagM3OUTCOME outcome;
    for (int i = 0; i < 20 && outcome.aRemoved.empty() && !outcome.bSwappedBack; ++i)
        outcome = Step(board);
    return outcome;
}

std::vector<int32_t> Multipliers(const tagM3OUTCOME& outcome)
{
    std::vector<int32_t> multipliers;
    for (const auto& removed : outcome.aRemoved)
        multipliers.push_back(removed.iMultiplier);
    return multipliers;
}

// Tries each pair of neighbours once, by looking to the right and down. At an edge there is no
// neighbour and the copy stays unswapped, so a run that is already on the board counts as well; to
// learn about swaps alone, check FindMatches first.
bool SomeSwapMakesARun(const CBoard& board)
{
    for (int32_t iIndex = 0; iIndex < board.dwCols * board.dwRows; ++iIndex)
    {
        const POINT pt = {iIndex % board.dwCols, iIndex / board.dwCols};
        for (const int32_t iOther : {board.CellIndex(pt.x + 1, pt.y), board.CellIndex(pt.x, pt.y + 1)})
        {
            CBoard trial = board;
            if (iOther != M3_NONE)
                std::swap(trial.aCells[iIndex], trial.aCells[iOther]);
            if (trial.FindMatches() > 0)
                return true;
        }
    }
    return false;
}

TEST(Board, EachBlockBeyondTheThirdIsWorthMore)
{
    EXPECT_THAT(Multipliers(BoardOf({"aaa.."}).Resolve()), ElementsAre(1, 1, 1));
    EXPECT_THAT(Multipliers(BoardOf({"aaaaa"}).Resolve()), ElementsAre(1, 1, 1, 2, 3));
    // Two runs that go in one Resolve share one count: three b and three a make six blocks, and
    // the last is worth 4.
    EXPECT_THAT(Multipliers(BoardOf({"baaa", "b...", "b..."}).Resolve()), ElementsAre(1, 1, 1, 2, 3, 4));
    // These three are side by side in the array, at 1, 2 and 3, but the row ends after 2, so they
    // are no run.
    EXPECT_THAT(Multipliers(BoardOf({".aa", "a.."}).Resolve()), ElementsAre());
}

TEST(Board, SeesAMoveExactlyWhenSomeSwapMakesARun)
{
    SeedRand(1);
    std::array<int, 2> seen{};
    for (int iTrial = 0; iTrial < 3000; ++iTrial)
    {
        CBoard board = BoardOf({"....", "....", "....", "...."});
        for (int iIndex = 0; iIndex < 16; ++iIndex)
            board.aCells[iIndex].dwBlock = static_cast<int32_t>(Rand() % 7);
        if (board.FindMatches() > 0)
            continue;
        ASSERT_EQ(board.HasMove() > 0, SomeSwapMakesARun(board));
        // Boards without a move count in seen[0], those with one in seen[1]. Both must pass 300,
        // or the comparison would have proved little for one of the two answers.
        ++seen[board.HasMove() > 0];
    }
    EXPECT_THAT(seen, testing::Each(testing::Gt(300)));
}

TEST(Board, TheLastSwapOfABoardScoresBeforeTheBoardIsReplaced)
{
    CBoard board = BoardOf({"aa.a", "...."});
    // The swap makes "aaa." and leaves no other move. A board that looked for moves before it
    // looked for runs would be replaced here without scoring.
    board.SwapCells(2, 3);
    EXPECT_THAT(Multipliers(NextOutcome(board)), ElementsAre(1, 1, 1));

    board = BoardOf({"....", "....", "...."});
    board.dwBlocks = 4;
    // No two blocks are alike, so there is no move, and a single step has to put a playable board
    // in its place.
    Step(board);
    EXPECT_TRUE(SomeSwapMakesARun(board));
}

TEST(Board, ASwapWithoutARunSlidesBackOnce)
{
    // The a's in the top row keep a move open, because a board without one is replaced and the
    // swap back would not be seen.
    CBoard board = BoardOf({"aa.a", "bc.."});
    board.SwapCells(4, 5);
    // The cells trade their blocks at once, before a frame of the slide has been stepped.
    EXPECT_EQ(board.BlockAt(0, 1), 'c');
    EXPECT_TRUE(NextOutcome(board).bSwappedBack);
    EXPECT_FALSE(NextOutcome(board).bSwappedBack);
    EXPECT_EQ(board.BlockAt(0, 1), 'b');
    EXPECT_TRUE(board.IsAtRest());

    board.SwapCells(0, M3_NONE);
    EXPECT_TRUE(board.IsAtRest());
}

TEST(Board, BlocksFallIntoTheGapsAndRemovedOnesNeverScoreAgain)
{
    SeedRand(2);
    // Both lower rows are runs, so Resolve removes b and a together. Setting the a's to scale 0
    // lets them vanish first, and the b's drop into their row. "mm.m" holds a move, so the board
    // is not replaced.
    CBoard board = BoardOf({"xyz.mm.m", "bbb.....", "aaa....."});
    board.Resolve();
    for (const int32_t iColumn : {0, 1, 2})
        board.CellAt(iColumn, 2)->fScale = 0;

    // The row of b falls, and comes to rest, while it is still shrinking.
    for (int iFrame = 0; iFrame < 40; ++iFrame)
        EXPECT_THAT(Multipliers(Step(board)), ElementsAre());
    EXPECT_TRUE(board.IsAtRest());
    EXPECT_TRUE(board.IsBlock(0, 2, 'x') && board.IsBlock(1, 2, 'y') && board.IsBlock(2, 2, 'z'));
}

/// Each swap that is still to be judged joins two neighbours that name each other.
bool SwapsArePairsOfNeighbours(const CBoard& board)
{
    for (int32_t iIndex = 0; iIndex < board.dwCols * board.dwRows; ++iIndex)
    {
        const int32_t iPartner = board.aCells[iIndex].iPartner;
        if (iPartner == M3_NONE)
            continue;
        POINT pt{};
        POINT ptPartner{};
        // The coordinates are checked first, so a partner outside the board is never used as an
        // index. A distance of 1 admits no diagonal.
        if (!board.CellCoords(iIndex, pt) || !board.CellCoords(iPartner, ptPartner) ||
            board.aCells[iPartner].iPartner != iIndex ||
            std::abs(pt.x - ptPartner.x) + std::abs(pt.y - ptPartner.y) != 1)
            return false;
    }
    return true;
}

/// How many blocks of each kind the board holds, leaving out the new ones and those that have vanished.
std::map<int32_t, int> OldBlocks(const CBoard& board)
{
    std::map<int32_t, int> count;
    for (int32_t iIndex = 0; iIndex < board.dwCols * board.dwRows; ++iIndex)
    {
        const tagM3CELL& cell = board.aCells[iIndex];
        // New blocks are numbered below M3_MAX_BLOCKS, the letters and the numbers from 1000 up
        // are not, so the kind alone tells old from new.
        if (cell.dwBlock >= M3_MAX_BLOCKS && !cell.Has(M3CELL_REMOVED))
            ++count[cell.dwBlock];
    }
    return count;
}

TEST(Board, ASwapThatFallsWhileItSlidesStaysWhereItFalls)
{
    // In the first case p and q trade places and both drop one row. In the second they are
    // stacked, so p ends below q. In the third the gap is in the column that q moves into, and q
    // falls three rows away from p.
    const struct
    {
        std::vector<std::string> rows;
        POINT ptFirst, ptSecond; ///< Holding p and q.
        POINT ptP, ptQ;          ///< Where they come to rest.
    } cases[] = {
        {{"pq..", "aaa.", "mm.m"}, {0, 0}, {1, 0}, {1, 1}, {0, 1}},
        {{"p...", "q...", "aaa.", "mm.m"}, {0, 0}, {0, 1}, {0, 2}, {0, 1}},
        {{"pq..", "a...", "a...", "a...", "mm.m"}, {0, 0}, {1, 0}, {1, 0}, {0, 3}},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.rows[1]);
        SeedRand(3);
        CBoard board = BoardOf(each.rows);
        ASSERT_THAT(Multipliers(board.Resolve()), ElementsAre(1, 1, 1));
        // Taken before the swap, to show at the end that no block was lost or doubled.
        const std::map<int32_t, int> blocks = OldBlocks(board);
        board.SwapCells(board.CellIndex(each.ptFirst.x, each.ptFirst.y),
                        board.CellIndex(each.ptSecond.x, each.ptSecond.y));
        // The run vanishes at once, so the fall begins while the swap is still sliding.
        for (tagM3CELL& cell : board.aCells)
            cell.fScale = cell.Has(M3CELL_REMOVED) ? 0 : cell.fScale;

        for (int iFrame = 0; iFrame < 60 && !board.IsAtRest(); ++iFrame)
        {
            // The swap makes no run, so it would slide back if nothing fell.
            EXPECT_FALSE(Step(board).bSwappedBack);
            ASSERT_TRUE(SwapsArePairsOfNeighbours(board)) << "frame " << iFrame;
        }
        EXPECT_TRUE(board.IsAtRest());
        EXPECT_EQ(OldBlocks(board), blocks);
        EXPECT_TRUE(board.IsBlock(each.ptP.x, each.ptP.y, 'p'));
        EXPECT_TRUE(board.IsBlock(each.ptQ.x, each.ptQ.y, 'q'));
    }
}

TEST(Board, DealsAnyBoardThatCanBePlayedAndGivesUpOnOthers)
{
    // Two by two has no room for three in a row, a single kind makes runs everywhere, and no kinds
    // or no cells leave nothing to play with.
    const struct
    {
        int32_t iSide, iBlocks;
        bool bPlayable;
    } cases[] = {{16, 3, true}, {3, 16, true}, {6, 2, true}, {2, 4, false},
                 {8, 1, false}, {8, 0, false}, {0, 4, false}};
    for (const auto& each : cases)
    {
        CBoard board;
        board.dwCols = board.dwRows = each.iSide;
        board.dwBlocks = each.iBlocks;
        ASSERT_EQ(board.FillBoard(), each.bPlayable) << each.iSide << " with " << each.iBlocks;
        // What an unplayable board holds is left unchecked. For the others FindMatches comes
        // first, so that SomeSwapMakesARun can be true only because of a swap.
        EXPECT_TRUE(!each.bPlayable || (board.FindMatches() == 0 && SomeSwapMakesARun(board)));
    }
}
} // namespace
