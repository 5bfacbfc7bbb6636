/// A stream of sound to the system's device, which also serves as the clock of what is played.
#pragma once

#include "Platform/System/Handle.h"

#include <cstdint>
#include <functional>
#include <span>
#include <thread>

constexpr int32_t OUTPUT_RATE = 44100;
constexpr int32_t OUTPUT_CHANNELS = 2;

/// The time, in microseconds, that interleaved samples take.
constexpr int64_t DurationOfSamples(size_t count)
{
    return static_cast<int64_t>(count) / OUTPUT_CHANNELS * 1'000'000 / OUTPUT_RATE;
}

/// While one exists, every sound output that opens its device takes as long as the hold lasts, as a slow device would,
/// so that a test can show what does not wait for an opening.
class CAudioOpenHold : CPinned
{
public:
    CAudioOpenHold();
    ~CAudioOpenHold();

    /// The outputs waiting for their devices to open, held or slow.
    static uint32_t Waiting();
    /// The outputs that have opened so far, with or without a hold.
    static uint32_t Openings();
};

/// Asks for samples, on a thread of its own, at the pace they are heard. Without a device it keeps the same pace.
class CAudioOutput : CPinned
{
public:
    /// Gets interleaved samples that start out silent.
    using CFiller = std::function<void(std::span<int16_t>)>;

    explicit CAudioOutput(CFiller filler);
    ~CAudioOutput();

private:
    static void OnDeviceHungry(void* pOutput, uint8_t* pBytes, int iSize);
    void PlayToNobody(const std::stop_token& stop) const;

    CFiller fill;
    uint32_t dwDevice = 0;
    std::jthread standIn;
};
