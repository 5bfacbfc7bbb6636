/// What the core asks of the layers above it.
#pragma once

#include <cstdint>
#include <string_view>

/// Defined by the game, which may replace the language table before a language is chosen from it.
void ReadLanguageList();

/// Defined by the game: a text in the active language, as UTF-8 or in the code page. Valid until the next call.
const char* LookupText(std::string_view text, bool bUtf8);

/// Defined by the application, which records the window's new size and returns the game's answer to it. An empty
/// size, as that of a minimised window, is ignored.
bool OnWindowResize(int32_t iWidth, int32_t iHeight);

class CIniFile;

/// Defined by the renderer, whose state holds the texture switches of the user configuration.
void LoadTextureSwitches(const CIniFile& config);
