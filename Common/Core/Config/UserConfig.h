/// The user configuration: the [Config] section of a file in the per-user folder.
#pragma once

#include "Common/Core/Files/IniFile.h"

#include <memory>

constexpr std::string_view CONFIG_SECTION = "Config";

extern std::unique_ptr<CIniFile> pConfig;

/// Applies the DIP switches, the language, the encoding and the renderer's settings of `pConfig`.
void LoadUserConfig();
/// Writes `pConfig` back as plain text; a file that cannot be written is logged.
void SaveUserConfig();
