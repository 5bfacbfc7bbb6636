/// Real time since the program started, and the game's own clock.
#pragma once

#include <cstdint>
#include <memory>

/// Counts per second of `ReadPerfCounter`.
constexpr int64_t PERF_FREQUENCY = 1'000'000'000;

int64_t ReadPerfCounter();
uint64_t GetTimeNanos();
uint64_t GetTimeMicros();
/// A double, since a float would lose the milliseconds within hours.
double GetTimeSeconds();

/// Game time. The frame timer advances it, and it stands still while the program is paused.
class CTimer
{
public:
    static constexpr uint32_t DEFAULT_RATE = 120;

    CTimer();

    void Reset(uint32_t dwRate);
    void Pause() { bPaused = true; }
    void Resume() { bPaused = false; }
    /// Adds a span of the performance counter.
    void Advance(int64_t liCounts);

    uint32_t dwTicks = 0;
    uint64_t dwElapsed = 0; ///< In thousands of counts.
    uint32_t dwTicksPerSecond = DEFAULT_RATE;
    bool bPaused = false;
};

extern std::unique_ptr<CTimer> pTimer;
