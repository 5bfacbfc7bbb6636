/// What the core asks of the layers above it.
#pragma once

/// Defined by the game, which may replace the language table before a language is chosen from it.
void ReadLanguageList();

class CIniFile;

/// Defined by the renderer, whose state holds the texture switches of the user configuration.
void LoadTextureSwitches(const CIniFile& config);
