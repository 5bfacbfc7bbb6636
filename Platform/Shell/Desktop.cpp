#include "Platform/Shell/Desktop.h"

#include "Platform/Shell/Events.h"
#include "Platform/Shell/Hooks.h"
#include "Platform/Shell/SessionEnd.h"
#include "Platform/Shell/Shell.h"
#include "Platform/System/Debug.h"
#include "Platform/System/Process.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <vector>

namespace
{
std::vector<SDL_MessageBoxButtonData> MakeButtons(std::span<const char* const> captions)
{
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (const char* szCaption : captions)
        buttons.push_back({0, static_cast<int>(buttons.size()), szCaption});
    if (buttons.empty())
        buttons.push_back({0, 0, "OK"});
    buttons.front().flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    buttons.back().flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    return buttons;
}

/// SDL has no question icon; its warning is the nearest.
uint32_t ToBoxFlag(EBoxIcon icon)
{
    if (icon == EBoxIcon::Error)
        return SDL_MESSAGEBOX_ERROR;
    return icon == EBoxIcon::Question ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
}

/// Windows are nested no deeper than this, frames of the window manager included.
constexpr int MAX_WINDOW_DEPTH = 16;

/// Whether the window is the outer one or lies inside it.
bool IsWithin(Display* pDisplay, Window window, Window outer)
{
    for (int iDepth = 0; iDepth < MAX_WINDOW_DEPTH && window != None; ++iDepth)
    {
        if (window == outer)
            return true;
        Window root = None;
        Window parent = None;
        Window* pChildren = nullptr;
        unsigned uChildren = 0;
        if (!XQueryTree(pDisplay, window, &root, &parent, &pChildren, &uChildren))
            return false;
        if (pChildren)
            XFree(pChildren);
        window = window == root ? None : parent;
    }
    return false;
}

/// Where the focus follows the pointer, the keys go to the innermost window under it.
bool IsUnderPointer(Display* pDisplay, Window window)
{
    Window under = DefaultRootWindow(pDisplay);
    for (int iDepth = 0; iDepth < MAX_WINDOW_DEPTH && under != None; ++iDepth)
    {
        if (under == window)
            return true;
        Window root = None;
        Window child = None;
        int x = 0;
        int y = 0;
        unsigned uMask = 0;
        if (!XQueryPointer(pDisplay, under, &root, &child, &x, &y, &x, &y, &uMask))
            return false;
        under = child;
    }
    return false;
}

/// The box takes the focus of the window that it belongs to for as long as it is up. The window is told so as it
/// happens, and not by what the window manager says, which comes only after the box and not at all without a manager.
/// When the box closes, the focus may come back or go to another program, and the window is told which it is.
bool RunBoxOfWindow(const SDL_MessageBoxData& data, int& iChosen)
{
    if (data.window)
        SendWindowMessage({WM_KILLFOCUS, FOCUS_TO_OWN_BOX});
    const bool bShown = SDL_ShowMessageBox(&data, &iChosen) == 0;
    if (data.window)
    {
        PostEventsAfterOwnBox();
        if (HoldsFocus(data.window))
            SendWindowMessage({WM_SETFOCUS});
    }
    return bShown;
}
} // namespace

/// The windows on the way to the focus are other programs' as a rule, and a window that goes while it is asked about is
/// none of ours.
bool HoldsFocus(SDL_Window* pWindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (IsDisplayLost() || !SDL_GetWindowWMInfo(pWindow, &info))
        return false;
    if (info.subsystem != SDL_SYSWM_X11)
        return (SDL_GetWindowFlags(pWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
    Display* pDisplay = info.info.x11.display;
    bool bHolds = false;
    const bool bAnswered = AskAboutOthersWindows([&] {
        Window focus = None;
        int iRevertTo = 0;
        XGetInputFocus(pDisplay, &focus, &iRevertTo);
        bHolds = focus == PointerRoot ? IsUnderPointer(pDisplay, info.info.x11.window)
                                      : IsWithin(pDisplay, focus, info.info.x11.window);
    });
    return bAnswered && bHolds;
}

std::optional<size_t> ShowSystemMessageBox(const tagSYSTEMBOX& box)
{
    const std::vector<SDL_MessageBoxButtonData> buttons = MakeButtons(box.buttons);
    const SDL_MessageBoxData data{.flags = ToBoxFlag(box.icon) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                  .window = GetMainWindow() ? GetMainWindow()->GetHandle() : nullptr,
                                  .title = box.title.c_str(),
                                  .message = box.text.c_str(),
                                  .numbuttons = static_cast<int>(buttons.size()),
                                  .buttons = buttons.data()};
    int iChosen = -1;
    if (!HasDisplay() || !RunBoxOfWindow(data, iChosen))
        WriteDebugOutput(box.title + ": " + box.text + '\n');

    if (iChosen < 0)
        return std::nullopt;
    return iChosen;
}

bool OpenWithDesktop(const std::string& address)
{
    return !address.empty() && !address.starts_with('-') && StartProcess("xdg-open", address);
}

std::string GetUserLanguage()
{
    for (const char* szVariable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* szLocale = std::getenv(szVariable);
        if (!szLocale || !*szLocale)
            continue;
        const std::string_view locale = szLocale;
        const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
        return std::string(language == "C" || language == "POSIX" ? "" : language);
    }
    return {};
}
