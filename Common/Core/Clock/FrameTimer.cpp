/*
 * Turns the real time between frames into `OSEnv.fFI`, an average over the recent frames, and
 * moves the game's clock by the span as measured.
 */
#include "Common/Core/Clock/FrameTimer.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Platform/System/Clock.h"

#include <algorithm>
#include <numeric>

float fRefFPS = 30.0f;

namespace
{
constexpr int64_t SYNC_INTERVAL = PERF_FREQUENCY / 30;

void RecordInterval(float fInterval)
{
    // The count keeps growing while the slot wraps round. After a reset it starts from 0, so older
    // entries stay out of the average.
    OSEnv.fFIHistory[OSEnv.dwFICount++ % FRAME_HISTORY] = fInterval;
    const auto recent = std::span(OSEnv.fFIHistory).first(std::min<size_t>(OSEnv.dwFICount, FRAME_HISTORY));
    OSEnv.fFI = std::accumulate(recent.begin(), recent.end(), 0.0f) / static_cast<float>(recent.size());
    OSEnv.fFPS = OSEnv.fFI > 0 ? fRefFPS / OSEnv.fFI : fRefFPS;
}
} // namespace

void ResetFrameTimer()
{
    OSEnv.liFrameStart = OSEnv.liFrameNow = ReadPerfCounter();
    OSEnv.fFPS = fRefFPS;
    OSEnv.dwFICount = 0;
    OSEnv.fFI = 1.0f;
}

void UpdateFrameTimer()
{
    if (OSEnv.bSync)
        SleepFor(std::chrono::nanoseconds(OSEnv.liFrameStart + SYNC_INTERVAL - ReadPerfCounter()));
    OSEnv.liFrameNow = ReadPerfCounter();

    const int64_t liCounts = OSEnv.liFrameNow - OSEnv.liFrameStart;
    const double dSeconds = static_cast<double>(liCounts) / PERF_FREQUENCY;
    // At 30 reference frames a second, 50 ms count as 1.5. The first interval after a reset is 1
    // whatever its length, though `pTimer` still gets the real span.
    RecordInterval(OSEnv.dwFICount > 0 ? static_cast<float>(dSeconds * fRefFPS) : 1.0f);
    if (pTimer)
        pTimer->Advance(liCounts);
    OSEnv.liFrameStart = ReadPerfCounter();
}
