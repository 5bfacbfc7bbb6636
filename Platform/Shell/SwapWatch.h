/// A watch on the swaps of the window's picture, for one that never comes back. For the shell's own use.
#pragma once

#include "Platform/System/Handle.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

/// Mesa's software renderer, once the connection has failed under a swap, sends the picture on in pieces of the size
/// that a failed connection allows, which is none, and never comes back. Xlib hears nothing of it, so a thread of the
/// watch's own gives up a swap that has lasted longer than any frame on a connection that has gone.
class CSwapWatch : CPinned
{
public:
    /// `isConnectionLost` is asked on the watch's thread, and only while a swap has lasted longer than `patience`. Once
    /// it says yes, the swap is given up and `onGiveUp` runs there; the watch ends after it.
    CSwapWatch(std::function<bool()> isConnectionLost, std::function<void()> onGiveUp,
               std::chrono::nanoseconds patience = std::chrono::seconds(2));
    /// Should the watch's own end of the program drop the window, its thread would wait for itself. A thread that has
    /// given a swap up is not waited for anywhere: it may end the program, or give way to another thread that does,
    /// and never come back.
    ~CSwapWatch();

    /// False when the watch has given the swap up, and the calling thread has no part in the program any more.
    bool Swap(const std::function<void()>& swap);

private:
    enum ESwapState : uint8_t
    {
        SWAP_IDLE,
        SWAP_UNDER_WAY,
        SWAP_ABANDONED
    };

    void Run(const std::stop_token& stop);
    bool HasSwapLasted() const;

    const std::function<bool()> isConnectionLost;
    const std::function<void()> onGiveUp;
    const std::chrono::nanoseconds patience;
    std::atomic<uint8_t> swapState = SWAP_IDLE;
    std::atomic<std::chrono::steady_clock::rep> startTime = 0;
    std::atomic<bool> bGivenUp = false;
    std::jthread thread; ///< Last, so that it starts with the rest in place.
};
