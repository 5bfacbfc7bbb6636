/*
 * Keeps the messages of all threads in one queue behind a mutex. Taking a message pumps the
 * system's events only when the queue has none to give. A waiting thread sleeps either in SDL or
 * on the condition variable, and a post wakes it in both.
 */
#include "Platform/Shell/Messages.h"

#include "Platform/Shell/Events.h"
#include "Platform/Shell/VirtualKeys.h"

#include "Platform/System/Clock.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace
{
std::mutex queueMutex;
std::condition_variable messagePosted;
std::deque<MSG> queue;
bool bButtonUnseen = false;
bool bWaiting = false;

bool IsPointerMessage(const MSG& msg)
{
    return msg.dwMessage >= WM_MOUSEMOVE && msg.dwMessage <= WM_MBUTTONUP;
}

bool TakeQueued(MSG& msg)
{
    const std::lock_guard lock(queueMutex);
    // With a press and release queued together, the press is taken and the release stays until the
    // pointer is sampled. Only the front is tested, so order is kept.
    if (queue.empty() || (bButtonUnseen && IsPointerMessage(queue.front())))
        return false;
    msg = queue.front();
    queue.pop_front();
    if (IsPointerMessage(msg) && msg.dwMessage != WM_MOUSEMOVE)
        bButtonUnseen = true;
    return true;
}
} // namespace

void PostWindowMessage(uint32_t dwMessage, uintptr_t wParam, intptr_t lParam)
{
    {
        const std::lock_guard lock(queueMutex);
        queue.push_back({dwMessage, wParam, lParam});
        // The waiter sets this flag under the same lock after finding the queue empty, so no post
        // slips between its test and its sleep.
        if (!bWaiting)
            return;
    }
    messagePosted.notify_one();
    WakeSystemEventWait();
}

void PostKeyPress(uint32_t dwVirtualKey)
{
    PostWindowMessage(WM_KEYDOWN, dwVirtualKey);
    if (dwVirtualKey == VK_RETURN || dwVirtualKey == VK_BACK || dwVirtualKey == VK_ESCAPE)
        PostWindowMessage(WM_CHAR, dwVirtualKey);
}

bool TakeWindowMessage(MSG& msg)
{
    if (TakeQueued(msg))
        return true;
    PostSystemEvents();
    return TakeQueued(msg);
}

void WaitForWindowMessage(std::chrono::nanoseconds timeout)
{
    // This runs before the lock is taken, since it posts messages and the mutex is not recursive.
    PostSystemEvents();
    std::unique_lock lock(queueMutex);
    if (!queue.empty())
        return;
    if (IsClockDriven())
        return SleepFor(timeout);

    bWaiting = true;
    if (CanWaitForSystemEvents())
    {
        // A post in between leaves its wake-up among the events, so the wait ends at once.
        lock.unlock();
        WaitForSystemEvent(timeout);
        lock.lock();
    }
    else
        messagePosted.wait_for(lock, timeout, [] { return !queue.empty(); });
    bWaiting = false;
}

bool HasWindowMessages()
{
    const std::lock_guard lock(queueMutex);
    return !queue.empty();
}

void OnPointerSampled()
{
    const std::lock_guard lock(queueMutex);
    bButtonUnseen = false;
}

void DiscardWindowMessages()
{
    const std::lock_guard lock(queueMutex);
    queue.clear();
    // Otherwise a button taken earlier would hold back the next pointer message.
    bButtonUnseen = false;
}
