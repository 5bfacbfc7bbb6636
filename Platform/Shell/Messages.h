/// The main window's message queue: the system's events in the engine's terms, and whatever the program posts.
#pragma once

#include "Platform/System/Geometry.h"

#include <chrono>
#include <cstdint>

constexpr uint32_t WM_SIZE = 0x0005; ///< `lParam` is the client size, packed; `wParam` is one of `SIZE_*`.
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008; ///< `wParam` is `FOCUS_TO_OWN_BOX` when a box of the program's took it.
constexpr uint32_t WM_CLOSE = 0x0010;     ///< The close button, SIGINT, SIGTERM, SIGHUP or the display lost.
constexpr uint32_t WM_KEYDOWN = 0x0100;   ///< `wParam` is a virtual key.
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;       ///< `wParam` is a Unicode character.
constexpr uint32_t WM_SYSKEYDOWN = 0x0104; ///< A key of the window system; see `KEY_CONTEXT_ALT`.
constexpr uint32_t WM_MOUSEMOVE = 0x0200;  ///< `lParam` is the client position, packed; so it is for the buttons.
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MOUSEWHEEL = 0x020a; ///< `wParam` is a packed point whose y counts in `WHEEL_NOTCH`.
constexpr uint32_t WM_GRAPHNOTIFY = 5001;  ///< A media graph has an event.

constexpr uintptr_t SIZE_RESTORED = 0;
constexpr uintptr_t SIZE_MINIMIZED = 1; ///< Minimised or hidden; the size is then 0 x 0.
constexpr uintptr_t FOCUS_TO_OWN_BOX = 1;

/// Bit of a key message's `lParam`: the Alt key is held.
constexpr intptr_t KEY_CONTEXT_ALT = 1 << 29;
constexpr int32_t WHEEL_NOTCH = 120;

struct MSG
{
    uint32_t dwMessage = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

/// Two signed 16-bit values in one parameter, x in the low word.
constexpr uint32_t PackPoint(POINT pt)
{
    return static_cast<uint16_t>(pt.x) | static_cast<uint32_t>(static_cast<uint16_t>(pt.y)) << 16;
}

constexpr POINT UnpackPoint(uintptr_t param)
{
    return {static_cast<int16_t>(param), static_cast<int16_t>(param >> 16)};
}

/// Any thread may post, with or without a window.
void PostWindowMessage(uint32_t dwMessage, uintptr_t wParam = 0, intptr_t lParam = 0);

/// Posts a key going down. Enter, Backspace and Escape are followed by their character.
void PostKeyPress(uint32_t dwVirtualKey);

/// Removes the oldest message; false when none is waiting. Once a mouse button has changed, the next pointer message
/// and all behind it wait for `OnPointerSampled`, so that a click shorter than a frame is still seen.
bool TakeWindowMessage(MSG& msg);

/// Returns as soon as a message waits, or after the timeout; a message that another thread posts ends the wait too.
/// Under a driven clock nothing blocks: the clock advances by the timeout.
void WaitForWindowMessage(std::chrono::nanoseconds timeout);
/// Whether any message waits, also one that waits for `OnPointerSampled`.
bool HasWindowMessages();

/// Tells the queue that the engine has read the pointer's state.
void OnPointerSampled();

void DiscardWindowMessages();
