/*
 * Turns finds and misses into points, hints and penalties, and picks the clock's speed from the
 * tuning. A find extends the combo and eases the count of misses; a miss clears both the combo and
 * the progress toward a hint.
 */
#include "Game/Level/Scoring.h"

#include "Game/Setup/Tuning.h"

uint32_t ClockSpeedOfLevel(uint32_t dwLevelIndex)
{
    uint32_t dwSpeed = 0;
    for (uint32_t dwZone = 0; dwZone < Tuning.dwZones.size(); ++dwZone)
    {
        // Zones hold the level number, from 1, at which a speed begins; 0 switches one off. With
        // 1, 10 and 30, index 11 is level 12 and gets speed 1.
        if (Tuning.dwZones[dwZone] != 0 && Tuning.dwZones[dwZone] <= dwLevelIndex + 1)
            dwSpeed = dwZone;
    }
    return dwSpeed;
}

uint32_t CScoring::CountFind(double dNow)
{
    const bool bContinues = dwCombo == 0 || dNow - fLastFind <= Tuning.fComboSpeed;
    dwCombo = bContinues ? dwCombo + 1 : 0;
    fLastFind = dNow;
    // Whoever keeps tapping at random is no longer forgiven: the next miss is penalised at once.
    dwBadClicks = dwSeries < Tuning.dwMaxBadClickSeries ? 0 : Tuning.dwMaxBadClicks - 1;
    return PointsForFind();
}

bool CScoring::CountBonus(bool bRoomForHint)
{
    // The count goes up even without room, so a hint already earned is granted at the first find
    // that has room.
    if (++dwBonusCount < Tuning.dwBonusHits || !bRoomForHint)
        return false;
    dwBonusCount = 0;
    return true;
}

bool CScoring::CountMiss()
{
    if (++dwBadClicks == 1)
        ++dwSeries;
    fLastFind = 0;
    dwCombo = 0;
    dwBonusCount = 0;
    return dwBadClicks >= Tuning.dwMaxBadClicks;
}

uint32_t CScoring::PointsForFind() const
{
    if (dwCombo < Tuning.dwComboHits)
        return Tuning.dwScorePerItem;
    // With 3 combo hits and 100 points an item, combos of 2, 3 and 4 earn 100, 200 and 300.
    return Tuning.dwScorePerItem * (dwCombo - Tuning.dwComboHits + 2);
}
