/*
 * Plays the match-three round inside the running game, where it is reached by finishing a level
 * first. The fixture does that and reads the how-to away, so each test starts with the round
 * itself. The tests act through taps, swipes and waiting, and look at the score, the HUD, the
 * pixels and the log.
 */
#include "Game/Match3/Match3.h"

#include "Game/Menu/HowTo.h"
#include "Tests/Game/Support/PlainGameTest.h"

namespace
{
class CMatch3Test : public CPlainGameTest
{
protected:
    void SetUp() override
    {
        LaunchIntoLevel("dwM3Freq=1");
        FinishLevel();
        ASSERT_TRUE(StepUntil([] { return pHowTo->IsShown(); }, 10));
        EXPECT_EQ(pHowTo->dwPage, 4u);
        ReadEverything();
    }
};

TEST_F(CMatch3Test, SwapsByTwoTapsOrASwipeOnceTheCountdownIsOver)
{
    const uint32_t dwScore = OSEnv.dwScore;
    Swipe(PointOnCell({0, 0}), PointOnCell({1, 0}));
    EXPECT_TRUE(pMatch3->IsCountingDown() && pMatch3->IsAtRest());

    auto [ptFirst, ptSecond] = FindSwap();
    constexpr uint32_t BLOCK_COLORS[] = {0xff0000ff, 0xff00ff00, 0xffff0000, 0xff00ffff};
    EXPECT_TRUE(Shows(PointOnCell({5, 4}), BLOCK_COLORS[pMatch3->BlockAt(5, 4)]));
    TapAt(PointOnCell({0, 0}));
    TapAt(PointOnCell({1, 1}));
    EXPECT_TRUE(pMatch3->IsAtRest()) << "they are no neighbours";

    TapAt(PointOnCell(ptFirst));
    TapAt(PointOnCell(ptSecond));
    ASSERT_TRUE(StepUntil([=] { return OSEnv.dwScore != dwScore; }, 10));
    // Fifty points times the multiplier of each block: three blocks give 150, a fourth adds 100
    // and a fifth 150, which makes 400.
    constexpr uint32_t POINTS_BY_BLOCKS[] = {0, 0, 0, 150, 250, 400, 600, 850};
    EXPECT_EQ(OSEnv.dwScore - dwScore, POINTS_BY_BLOCKS[pMatch3->dwMatches]);

    std::tie(ptFirst, ptSecond) = FindSwap();
    const uint32_t dwAfterTaps = OSEnv.dwScore;
    // From the second cell to the first, so the swipe goes the opposite way to the taps.
    Swipe(PointOnCell(ptSecond), PointOnCell(ptFirst));
    EXPECT_TRUE(StepUntil([=] { return OSEnv.dwScore > dwAfterTaps; }, 10));
}

TEST_F(CMatch3Test, LastsAMinuteAndThenLeadsToTheNextLevel)
{
    // Four frames a second keep the number of steps for a whole minute small.
    SetFrameRate(4);
    WaitSeconds(60);
    EXPECT_EQ(OSEnv.dwState, GAME_STATE_PLAY);
    EXPECT_EQ(pLevel2D->Hud.rcPoints.top, 405 - 66) << "the HUD has slid up by the list's height";
    EXPECT_EQ(pLevel2D->Hud.pHudItems[*pLevel2D->Hud.iMenu].rcItem, pLevel2D->Hud.rcMenu);
    ASSERT_TRUE(StepUntil(IsLevelOver, 4 * 8));
    LeaveEndPanel();
    EXPECT_TRUE(WaitForState(GAME_STATE_MAP));
    EXPECT_EQ(OSEnv.dwLvlNo, 1u);
    EXPECT_THAT(ReadLog(), testing::ContainsRegex("Bonus.*Result: Won"));
}
} // namespace
