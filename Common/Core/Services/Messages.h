/// Ways to tell the player something that need no frame of their own: notices and the system's message box.
#pragma once

#include "Common/Core/Environment/OSEnv.h"

#include <string_view>

/// Kinds of message box; any other shows the information icon.
constexpr int32_t MSGBOX_INFO = 0;
constexpr int32_t MSGBOX_QUESTION = 2;
constexpr int32_t MSGBOX_ERROR = 3;

/// Sets of buttons.
constexpr int32_t MSGBOX_OK = 0;
constexpr int32_t MSGBOX_YES_NO = 1;
constexpr int32_t MSGBOX_OK_CANCEL = 2;

/// Shows the text on screen for a few seconds.
void ShowNotice(std::string_view text);

/// Blocks until the box is closed, then hands `OSEnv.iMsgBoxResult` to the callback, if there is one.
void ShowPlatformMessageBox(std::string_view text, int32_t iKind, int32_t iButtons, PFNRESULT pfnClosed);
