/*
 * Checks that a message from a second thread wakes a waiting one.
 */
#include "Platform/Shell/Messages.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;

TEST(CMessagesTest, AMessageThatAnotherThreadPostsEndsTheWait)
{
    const std::jthread poster([] {
        std::this_thread::sleep_for(50ms);
        PostWindowMessage(WM_GRAPHNOTIFY, 0, 1);
    });
    const auto start = std::chrono::steady_clock::now();
    WaitForWindowMessage(1min);
    // Far above the 50 ms delay and far below the minute, so a slow machine still passes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    MSG msg;
    ASSERT_TRUE(TakeWindowMessage(msg));
    EXPECT_EQ(msg.dwMessage, WM_GRAPHNOTIFY);
}
