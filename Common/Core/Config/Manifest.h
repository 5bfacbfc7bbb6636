/// The product's settings, from its manifest or else from the meta file, both in the working folder.
#pragma once

#include "Common/Core/Strings/Text.h"

#include <optional>

constexpr std::string_view META_FILE = "KETL.mta.txt";

CPath GetManifestPath();

/// The value stays valid until the next call. One from the meta file keeps its line break, as one LF: save files are
/// enciphered with it.
std::optional<std::string_view> GetMetaValue(std::string_view name);
