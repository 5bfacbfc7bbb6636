/// Keyboard text entry, in the active code page. It lasts from `BeginTextInput` to Enter or `EndTextInput`.
#pragma once

#include "Common/Core/Strings/Text.h"

#include <cstdint>

constexpr uint32_t MAX_TEXT_INPUT = 256;

/// Typing goes on at `OSEnv.dwTextLen`, and `OSEnv.pfnText` sees the text after every key.
extern CText<1024> szTextInput;

void BeginTextInput();
void EndTextInput();
/// Leaves `OSEnv.dwTextLen` as it is.
void SetTextInput(std::string_view text, bool bOn);

/// Enter ends the entry and Backspace takes back the last character; no other control character is taken.
void OnCharInput(char c);
