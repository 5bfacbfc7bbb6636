#include "Platform/Shell/SwapWatch.h"

#include <condition_variable>
#include <mutex>

namespace
{
/// How often the watch looks, in parts of its patience.
constexpr int LOOKS_PER_PATIENCE = 8;
} // namespace

CSwapWatch::CSwapWatch(std::function<bool()> lostCheck, std::function<void()> giveUp,
                       std::chrono::nanoseconds swapPatience)
    : isConnectionLost(std::move(lostCheck)), onGiveUp(std::move(giveUp)), patience(swapPatience),
      thread([this](const std::stop_token& stop) { Run(stop); })
{
}

CSwapWatch::~CSwapWatch()
{
    if (bGivenUp || thread.get_id() == std::this_thread::get_id())
        thread.detach();
}

bool CSwapWatch::Swap(const std::function<void()>& swap)
{
    startTime = std::chrono::steady_clock::now().time_since_epoch().count();
    swapState = SWAP_UNDER_WAY;
    swap();
    return swapState.exchange(SWAP_IDLE) != SWAP_ABANDONED;
}

/// A swap may come back between the look and the giving up, and the next one is watched as this one was.
void CSwapWatch::Run(const std::stop_token& stop)
{
    std::mutex mutex;
    std::condition_variable_any stopping;
    const auto bStopped = [&stop] { return stop.stop_requested(); };
    for (std::unique_lock lock(mutex); !stopping.wait_for(lock, stop, patience / LOOKS_PER_PATIENCE, bStopped);)
    {
        if (!HasSwapLasted() || !isConnectionLost())
            continue;
        if (uint8_t expected = SWAP_UNDER_WAY; !swapState.compare_exchange_strong(expected, SWAP_ABANDONED))
            continue;
        lock.unlock();
        bGivenUp = true;
        onGiveUp();
        return;
    }
}

bool CSwapWatch::HasSwapLasted() const
{
    const std::chrono::steady_clock::duration since(startTime.load());
    return swapState == SWAP_UNDER_WAY && std::chrono::steady_clock::now().time_since_epoch() - since >= patience;
}
