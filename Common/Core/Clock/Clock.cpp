/*
 * Reads the uptime in several units and keeps the game's clock, which moves by the spans given to
 * `Advance`.
 */
#include "Common/Core/Clock/Clock.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Platform/System/Clock.h"

#include <algorithm>

std::unique_ptr<CTimer> pTimer;

int64_t ReadPerfCounter()
{
    return GetUptime().count();
}

uint64_t GetTimeNanos()
{
    return GetUptime().count();
}

uint64_t GetTimeMicros()
{
    return GetTimeNanos() / 1000;
}

double GetTimeSeconds()
{
    return std::chrono::duration<double>(GetUptime()).count();
}

CTimer::CTimer()
{
    OSEnv.liFrequency = PERF_FREQUENCY;
    OSEnv.dFrequency = PERF_FREQUENCY;
}

void CTimer::Reset(uint32_t dwRate)
{
    dwTicks = 0;
    dwElapsed = 0;
    dwTicksPerSecond = dwRate;
}

void CTimer::Advance(int64_t liCounts)
{
    if (bPaused || dwTicksPerSecond == 0)
        return;
    dwElapsed += liCounts / 1000;
    // Worked out from the whole elapsed time, so part ticks carry over. At a rate of 120 a tick is
    // 8333 units; the minimum of 1 prevents a division by zero at rates above a million.
    dwTicks = static_cast<uint32_t>(dwElapsed / std::max<int64_t>(PERF_FREQUENCY / dwTicksPerSecond / 1000, 1));
}
