/// The rules of a hidden-object level: what a find earns, what a miss costs, and how fast the clock runs.
#pragma once

#include <cstdint>

/// At this speed of the clock, finds earn no hints.
constexpr uint32_t FASTEST_CLOCK = 3;

/// Seconds that the clock loses in a second, by the tuning's zones.
uint32_t ClockSpeedOfLevel(uint32_t dwLevelIndex);

/// Follows the finds and misses of one try.
class CScoring
{
public:
    /// Returns the find's points.
    uint32_t CountFind(double dNow);
    /// Counts a find toward a hint, and returns whether it earns one. A hint that is due waits until there is room.
    bool CountBonus(bool bRoomForHint);
    /// Returns whether the miss is penalised.
    bool CountMiss();

private:
    uint32_t PointsForFind() const;

    uint32_t dwBadClicks = 0;
    uint32_t dwSeries = 0; ///< Series of misses begun.
    uint32_t dwCombo = 0;  ///< Finds in quick succession.
    double fLastFind = 0;  ///< In seconds.
    uint32_t dwBonusCount = 0;
};
