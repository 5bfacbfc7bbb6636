/*
 * Checks the rules for points, penalties, bonus hints and clock speed without running the game.
 * The scoring object keeps its rows between calls, so the order of the calls is part of each case.
 */
#include "Game/Level/Scoring.h"

#include "Game/Setup/Tuning.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;

class CScoringTest : public testing::Test
{
protected:
    // The tuning is global, so each test sets it back to its defaults.
    CScoringTest() { Tuning = {}; }

    std::vector<bool> Miss(int iTimes)
    {
        std::vector<bool> penalised;
        while (iTimes-- > 0)
            penalised.push_back(scoring.CountMiss());
        return penalised;
    }

    CScoring scoring;
};

TEST_F(CScoringTest, QuickFindsMultiplyUntilAPauseOrAMiss)
{
    std::vector<uint32_t> points;
    // 15.5 comes 2.5 after 13.0 and breaks the row. It does not begin a new one, so 16.0 pays 100
    // as well and 17.0 pays 200.
    for (const double dTime : {10.0, 12.0, 13.0, 15.5, 16.0, 17.0})
        points.push_back(scoring.CountFind(dTime));
    EXPECT_THAT(points, ElementsAre(100, 200, 300, 100, 100, 200));

    scoring.CountMiss();
    EXPECT_EQ(scoring.CountFind(17.5), 100u);
}

TEST_F(CScoringTest, AFindForgivesMissesOnlyUntilTheThirdSeries)
{
    for (int iSeries = 0; iSeries < 3; ++iSeries)
    {
        EXPECT_THAT(Miss(4), ElementsAre(false, false, true, true));
        scoring.CountFind(0);
    }
    EXPECT_THAT(Miss(1), ElementsAre(true));
}

TEST_F(CScoringTest, ABonusHintNeedsAnUnbrokenRowAndWaitsForRoom)
{
    Tuning.dwBonusHits = 2;
    EXPECT_FALSE(scoring.CountBonus(true));
    scoring.CountMiss();
    // The miss has emptied the row, so this is its first find. The next completes it without room,
    // and the bonus waits for the following call.
    EXPECT_FALSE(scoring.CountBonus(true));
    EXPECT_FALSE(scoring.CountBonus(false));
    EXPECT_TRUE(scoring.CountBonus(true));
    EXPECT_FALSE(scoring.CountBonus(true));
}

TEST_F(CScoringTest, TheClockTakesTheSpeedOfTheLastZoneReached)
{
    EXPECT_EQ(ClockSpeedOfLevel(50), 0u);
    Tuning.dwZones = {1, 5, 10, 20};
    // Level 9 has passed 5 but not 10, so its speed is 1. The function counts levels from 0.
    for (const auto& [dwLevel, dwSpeed] : {std::pair(1u, 0u), {4, 0}, {5, 1}, {9, 1}, {10, 2}, {20, 3}, {99, 3}})
        EXPECT_EQ(ClockSpeedOfLevel(dwLevel - 1), dwSpeed) << "level " << dwLevel;
}
} // namespace
