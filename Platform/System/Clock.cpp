/*
 * Serves time from the system or, while the driven flag is set, from a shared nanosecond count
 * that sleeping moves forward without any real wait.
 */
#include "Platform/System/Clock.h"

#include <atomic>
#include <thread>

namespace
{
const auto programStart = std::chrono::steady_clock::now();

std::atomic<bool> bDriven = false;
std::atomic<int64_t> liDrivenNanos = 0;
std::time_t drivenCalendarStart = 0;
} // namespace

std::chrono::nanoseconds GetUptime()
{
    return bDriven ? std::chrono::nanoseconds(liDrivenNanos) : std::chrono::steady_clock::now() - programStart;
}

std::time_t GetCalendarTime()
{
    // Only whole seconds count: a start of 1000 and an uptime of 1.9 s give 1001.
    if (bDriven)
        return drivenCalendarStart + std::chrono::floor<std::chrono::seconds>(GetUptime()).count();
    return std::time(nullptr);
}

std::tm GetLocalTime()
{
    const std::time_t now = GetCalendarTime();
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

void SleepFor(std::chrono::nanoseconds duration)
{
    if (duration.count() <= 0)
        return;
    if (bDriven)
        liDrivenNanos += duration.count();
    else
        std::this_thread::sleep_for(duration);
}

bool IsClockDriven()
{
    return bDriven;
}

CDrivenClock::CDrivenClock(std::time_t calendarTime)
{
    drivenCalendarStart = calendarTime;
    liDrivenNanos = 0;
    // Set last, so that a thread that sees the flag also finds the new start and the zeroed count.
    bDriven = true;
}

CDrivenClock::~CDrivenClock()
{
    bDriven = false;
}

void CDrivenClock::Advance(std::chrono::nanoseconds duration)
{
    // A zero or negative duration changes nothing, so the driven time cannot run backwards here.
    SleepFor(duration);
}
