/*
 * Drains SDL's event queue and turns what it finds into messages on the window's queue. Each event
 * goes from the poll through a switch on its type to a helper that packs its parameters; types
 * without a counterpart are dropped. Once the poll is through, a held X error is passed on and the
 * end of the session becomes a request to close. One flag remembers whether the last size message
 * said hidden, so that paired window events post once. The waiting functions let the message queue
 * sleep inside SDL and be woken from another thread.
 */
#include "Platform/Shell/Events.h"

#include "Platform/Shell/Messages.h"
#include "Platform/Shell/SessionEnd.h"
#include "Platform/Shell/VirtualKeys.h"
#include "Platform/Shell/Window.h"
#include "Platform/System/CodePage.h"

#include <SDL.h>

#include <array>
#include <bit>
#include <utility>

namespace
{
// Keys that fit no run below. Left and right modifiers share a code, as do both Enter keys. The
// digit 0 stands here because its scan code follows that of 9, while '0' comes before '1'.
constexpr std::pair<SDL_Scancode, uint32_t> VIRTUAL_KEYS[] = {
    {SDL_SCANCODE_BACKSPACE, VK_BACK},  {SDL_SCANCODE_TAB, VK_TAB},       {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN}, {SDL_SCANCODE_LSHIFT, VK_SHIFT},  {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},   {SDL_SCANCODE_RCTRL, VK_CONTROL}, {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_SPACE, VK_SPACE},     {SDL_SCANCODE_PAGEUP, VK_PRIOR},  {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_END, VK_END},         {SDL_SCANCODE_HOME, VK_HOME},     {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_UP, VK_UP},           {SDL_SCANCODE_RIGHT, VK_RIGHT},   {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_INSERT, VK_INSERT},   {SDL_SCANCODE_DELETE, VK_DELETE}, {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0},    {SDL_SCANCODE_KP_MULTIPLY, 106},  {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, 109},       {SDL_SCANCODE_KP_PERIOD, 110},    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},   {SDL_SCANCODE_SCROLLLOCK, 145},   {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},         {SDL_SCANCODE_COMMA, 188},        {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},         {SDL_SCANCODE_SLASH, 191},        {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219},    {SDL_SCANCODE_BACKSLASH, 220},    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},
};

/// Keys that count up on both sides.
struct tagKEYRUN
{
    // Both ends belong to the run, and the codes must rise in step with the scan codes between
    // them.
    SDL_Scancode first;
    SDL_Scancode last;
    uint32_t dwFirstKey;
};

// F3, for example, lies two scan codes after F1 and so gives VK_F1 + 2.
constexpr tagKEYRUN KEY_RUNS[] = {
    {SDL_SCANCODE_A, SDL_SCANCODE_Z, 'A'},
    {SDL_SCANCODE_1, SDL_SCANCODE_9, '1'},
    {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9, VK_NUMPAD0 + 1},
    {SDL_SCANCODE_F1, SDL_SCANCODE_F12, VK_F1},
};

/// A Latin letter follows the keyboard's layout; every other key goes by its place. 0 when it has no code.
uint32_t ToVirtualKey(const SDL_Keysym& key)
{
    // On a French layout the key in the place of Q yields SDLK_a and so 'A'. A layout without
    // Latin letters falls through to the runs, where its letter keys go by their place.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return 'A' + (key.sym - SDLK_a);
    for (const tagKEYRUN& run : KEY_RUNS)
        if (key.scancode >= run.first && key.scancode <= run.last)
            return run.dwFirstKey + (key.scancode - run.first);
    for (const auto& [scanCode, dwKey] : VIRTUAL_KEYS)
        if (scanCode == key.scancode)
            return dwKey;
    return 0;
}

// With Alt held, a key becomes a system key and brings no character message. A key without a code
// is still posted, as 0.
void PostKeyDown(const SDL_KeyboardEvent& event)
{
    const uint32_t dwKey = ToVirtualKey(event.keysym);
    if (event.keysym.mod & KMOD_ALT)
    {
        // Holding such a key down posts it once, whereas plain keys repeat.
        if (!event.repeat)
            PostWindowMessage(WM_SYSKEYDOWN, dwKey, KEY_CONTEXT_ALT);
        return;
    }
    PostKeyPress(dwKey);
}

void PostText(const SDL_TextInputEvent& event)
{
    // One element for each byte of the event's text is enough, since a UTF-8 character takes at
    // least one byte. The target encoding names the machine's own byte order, so the result can be
    // read as char32_t directly.
    std::array<char32_t, SDL_TEXTINPUTEVENT_TEXT_SIZE> characters{};
    const size_t size =
        ConvertEncoding(event.text, "UTF-8", {reinterpret_cast<char*>(characters.data()), sizeof(characters)},
                        std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE");
    // The size counts bytes: "é" comes to 4, which is one character and one message.
    for (const char32_t character : std::span(characters).first(size / sizeof(char32_t)))
        PostWindowMessage(WM_CHAR, character);
}

// Buttons other than these three post nothing.
void PostButton(const SDL_MouseButtonEvent& event)
{
    const bool bDown = event.state == SDL_PRESSED;
    const intptr_t position = PackPoint({event.x, event.y});
    if (event.button == SDL_BUTTON_LEFT)
        PostWindowMessage(bDown ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0, position);
    else if (event.button == SDL_BUTTON_RIGHT)
        PostWindowMessage(bDown ? WM_RBUTTONDOWN : WM_RBUTTONUP, 0, position);
    else if (event.button == SDL_BUTTON_MIDDLE)
        PostWindowMessage(bDown ? WM_MBUTTONDOWN : WM_MBUTTONUP, 0, position);
}

// Whether the last WM_SIZE reported the window as minimised or hidden. PostSize sets it and
// PostVisibility compares with it.
bool bHiddenPosted = false;

bool IsHidden(SDL_Window* pWindow)
{
    return (SDL_GetWindowFlags(pWindow) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

/// The size that the window has by now: a change of mode passes through sizes that are of no interest.
void PostSize(SDL_Window* pWindow)
{
    POINT size;
    // Recorded before the post, so that the second event of a pair finds the state already
    // reported.
    bHiddenPosted = pWindow && IsHidden(pWindow);
    if (pWindow && !bHiddenPosted)
        SDL_GetWindowSize(pWindow, &size.x, &size.y);
    PostWindowMessage(WM_SIZE, bHiddenPosted ? SIZE_MINIMIZED : SIZE_RESTORED, PackPoint(size));
}

/// A window is minimised and hidden in turn, and shown and restored; the second of each pair changes nothing.
void PostVisibility(SDL_Window* pWindow)
{
    // This compares the window's present state, not the event's: a window minimised and restored
    // between two polls posts nothing here.
    if (pWindow && IsHidden(pWindow) != bHiddenPosted)
        PostSize(pWindow);
}

// Only focus changes depend on the flag. Size and visibility are passed on in either case, as they
// may have changed while a box was up.
void PostWindowEvent(const SDL_WindowEvent& event, bool bFocusKnown)
{
    switch (event.event)
    {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return PostSize(SDL_GetWindowFromID(event.windowID));
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        return PostVisibility(SDL_GetWindowFromID(event.windowID));
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (!bFocusKnown)
            PostWindowMessage(WM_SETFOCUS);
        return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The parameter stays 0, which tells this loss from one to the program's own box.
        if (!bFocusKnown)
            PostWindowMessage(WM_KILLFOCUS);
        return;
    }
}

void PostEvent(const SDL_Event& event, bool bFocusKnown)
{
    switch (event.type)
    {
    case SDL_QUIT:
        return PostWindowMessage(WM_CLOSE);
    case SDL_WINDOWEVENT:
        return PostWindowEvent(event.window, bFocusKnown);
    case SDL_KEYDOWN:
        return PostKeyDown(event.key);
    case SDL_KEYUP:
        return PostWindowMessage(WM_KEYUP, ToVirtualKey(event.key.keysym));
    case SDL_TEXTINPUT:
        return PostText(event.text);
    case SDL_MOUSEMOTION:
        return PostWindowMessage(WM_MOUSEMOVE, 0, PackPoint({event.motion.x, event.motion.y}));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return PostButton(event.button);
    case SDL_MOUSEWHEEL:
        // The point travels in wParam, unlike a mouse position. Half a notch gives 0.5 * 120 = 60
        // in y, and a fraction of a unit is cut off towards zero.
        return PostWindowMessage(WM_MOUSEWHEEL,
                                 PackPoint({0, static_cast<int32_t>(event.wheel.preciseY * WHEEL_NOTCH)}));
    }
}

/// The focus changes are left out where the window has been told of them already.
void PostEvents(bool bFocusKnown)
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
    {
        // The loss may come inside any poll, after which no further one may reach the server.
        for (SDL_Event event; !IsDisplayLost() && SDL_PollEvent(&event);)
        {
            // This has to come before the next turn of the loop, whose condition stops the polling
            // once the window is known to be gone.
            CheckForDestroyedWindow(event);
            PostEvent(event, bFocusKnown);
        }
        // This must follow the loop: only after the events are read is it known whether the window
        // is gone, in which case the error is dropped instead of reaching the earlier handler.
        PassOnHeldError();
    }
    // Being outside the test for video, this also lets a hang-up close a program that has no
    // window. The end is handed out once, so it posts a single message.
    if (TakeSessionEnd())
        PostWindowMessage(WM_CLOSE);
}
} // namespace

void PostSystemEvents()
{
    PostEvents(false);
}

void PostEventsAfterOwnBox()
{
    PostEvents(true);
}

bool CanWaitForSystemEvents()
{
    return SDL_WasInit(SDL_INIT_VIDEO) && HasDisplay();
}

void WaitForSystemEvent(std::chrono::nanoseconds timeout)
{
    // Rounding up keeps a wait of 0.4 ms from becoming 0, which would return at once and make the
    // caller spin. The null pointer leaves the event in SDL's queue for the next poll.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(timeout).count()));
}

void WakeSystemEventWait()
{
    // An event of no meaning to the engine, which `PostSystemEvents` passes over.
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    // Without video, the waiting thread sleeps on the message queue's condition variable and needs
    // no event.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_PushEvent(&event);
}
