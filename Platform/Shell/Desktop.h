/// What the user's desktop does for the program.
#pragma once

#include <optional>
#include <span>
#include <string>

struct SDL_Window;

enum class EBoxIcon
{
    Information,
    Question,
    Error
};

struct tagSYSTEMBOX
{
    std::string title;
    std::string text;
    EBoxIcon icon = EBoxIcon::Information;
    std::span<const char* const> buttons; ///< Enter chooses the first and Escape the last. None means "OK".
};

/// Blocks until the box is closed and returns the chosen button's index. Without a display the text goes to standard
/// error, and nothing is chosen.
std::optional<size_t> ShowSystemMessageBox(const tagSYSTEMBOX& box);

/// Whether the window holds the focus by what the window system says now: the events that tell of it may be a box's
/// time behind.
bool HoldsFocus(SDL_Window* pWindow);

/// Hands an address to the user's browser or mail program, never by way of a command shell.
bool OpenWithDesktop(const std::string& address);

/// The ISO 639 name of the language of the user's locale; empty when it names none.
std::string GetUserLanguage();
