/// The system's well-known folders. Each path ends in '/'.
#pragma once

#include <optional>
#include <string>

/// Where programs keep the user's data; created when missing.
std::optional<std::string> GetAppDataFolder();
/// Created when missing.
std::optional<std::string> GetDocumentsFolder();
std::string GetTempFolder();
