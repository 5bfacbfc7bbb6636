#include "Platform/Shell/SwapWatch.h"

#include <gmock/gmock.h>

#include <future>
#include <semaphore>

using namespace std::chrono_literals;

namespace
{
constexpr auto PATIENCE = 200ms;
/// Far longer than the watch takes, and short enough for a test that fails.
constexpr auto BOUND = 5s;

TEST(CSwapWatchTest, GoesOnWatchingAfterASwapCameBackJustAsItLooked)
{
    std::binary_semaphore firstSwap{0};
    std::promise<void> firstBack;
    std::shared_future<void> bFirstBack = firstBack.get_future().share();
    std::binary_semaphore secondSwap{0};
    bool bFirstLook = true;
    const auto isConnectionLost = [&] {
        // The first swap comes back after the watch found it late, before the watch can give it up.
        if (std::exchange(bFirstLook, false))
        {
            firstSwap.release();
            bFirstBack.wait_for(BOUND);
        }
        return true;
    };
    CSwapWatch watch(
        isConnectionLost, [&] { secondSwap.release(); }, PATIENCE);

    bool bFirstKept = false;
    std::thread first([&] {
        bFirstKept = watch.Swap([&] { firstSwap.acquire(); });
        firstBack.set_value();
    });
    first.join();
    EXPECT_TRUE(bFirstKept);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(watch.Swap([&] { (void)secondSwap.try_acquire_for(BOUND); })) << "the second swap is given up";
    EXPECT_LT(std::chrono::steady_clock::now() - start, BOUND);
}

TEST(CSwapWatchTest, LeavesSwapsOnALiveConnectionAlone)
{
    std::atomic<int> iLooks = 0;
    CSwapWatch watch([&] { return ++iLooks, false; }, [] { ADD_FAILURE() << "gave a swap up"; }, PATIENCE);
    EXPECT_TRUE(watch.Swap([] { std::this_thread::sleep_for(PATIENCE * 3); }));
    EXPECT_TRUE(watch.Swap([] {}));
    EXPECT_GT(iLooks, 0);
}

TEST(CSwapWatchTest, IsLeftToItsThreadOnceThatHasGivenASwapUp)
{
    std::binary_semaphore givenUp{0};
    // It goes no further, as where it waits for another thread to end the program.
    const auto giveUpForGood = [&] {
        givenUp.release();
        for (;;)
            std::this_thread::sleep_for(1h);
    };
    auto pWatch = std::make_unique<CSwapWatch>([] { return true; }, giveUpForGood, PATIENCE);
    EXPECT_FALSE(pWatch->Swap([&] { (void)givenUp.try_acquire_for(BOUND); }));

    // On a thread of its own, so that a destruction that waits for the give-up leaves the test to fail.
    std::promise<void> destroyed;
    std::thread([&pWatch, &destroyed] {
        pWatch.reset();
        destroyed.set_value();
    }).detach();
    ASSERT_EQ(destroyed.get_future().wait_for(BOUND), std::future_status::ready) << "the watch waits for its thread";
}
} // namespace
