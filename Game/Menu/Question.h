#pragma once

#include <cstdint>
#include <string_view>

/// Shows a box with Yes and No, and returns when the player has answered.
bool AskQuestion(std::string_view text);

/// Sounds the answer.
void PlaySelectSound(int32_t iResult);
