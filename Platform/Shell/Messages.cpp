#include "Platform/Shell/Messages.h"

#include "Platform/Shell/Events.h"
#include "Platform/Shell/VirtualKeys.h"

#include <deque>
#include <mutex>

namespace
{
std::mutex queueMutex;
std::deque<MSG> queue;
bool bButtonUnseen = false;

bool IsPointerMessage(const MSG& msg)
{
    return msg.dwMessage >= WM_MOUSEMOVE && msg.dwMessage <= WM_MBUTTONUP;
}

bool TakeQueued(MSG& msg)
{
    const std::lock_guard lock(queueMutex);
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
    const std::lock_guard lock(queueMutex);
    queue.push_back({dwMessage, wParam, lParam});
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

void OnPointerSampled()
{
    const std::lock_guard lock(queueMutex);
    bButtonUnseen = false;
}

void DiscardWindowMessages()
{
    const std::lock_guard lock(queueMutex);
    queue.clear();
    bButtonUnseen = false;
}
