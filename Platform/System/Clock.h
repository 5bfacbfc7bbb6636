/// The system's clocks, and a stand-in that tests drive by hand.
#pragma once

#include "Platform/System/Handle.h"

#include <chrono>
#include <ctime>

/// Monotonic time since the program started.
std::chrono::nanoseconds GetUptime();
std::time_t GetCalendarTime();
std::tm GetLocalTime();
void SleepFor(std::chrono::nanoseconds duration);
/// Whether a `CDrivenClock` holds the clocks, so that waiting for anything but time would hang a test.
bool IsClockDriven();

/// While one exists the clocks above stand still, but for `Advance` and for sleeping, which advances them at once.
class CDrivenClock : CPinned
{
public:
    /// The calendar time also seeds the engine's random numbers.
    explicit CDrivenClock(std::time_t calendarTime = 1'000'000'000);
    ~CDrivenClock();

    void Advance(std::chrono::nanoseconds duration);
};
