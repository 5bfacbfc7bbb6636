/// The parts of a path, and names for new files. Both '/' and '\' separate folders.
#pragma once

#include "Common/Core/Strings/Text.h"
#include "Platform/System/Disk.h"

#include <optional>

/// Up to and including the last separator; empty when there is none.
std::string_view FolderOf(std::string_view path);
std::string_view FileNameOf(std::string_view path);
/// From the last '.' of the file name on; empty when there is none.
std::string_view ExtensionOf(std::string_view path);
std::string_view WithoutExtension(std::string_view path);

/// The pieces as one path with '/' separators. Empty when they are too long, since a cut path names another file.
CPath JoinPath(std::string_view first, std::string_view second = {}, std::string_view third = {});

/// Creates every missing folder of the path's folder part, and stops at the first that cannot be created.
bool CreateDirectoryChain(std::string_view path);

/// The local date and time, two underscores and sixteen random digits.
CText<33> MakeTimestampName();

/// Moves a file that the program cannot read out of the way of the one that will replace it, keeping it whole for
/// whoever wants to look into it: it is renamed beside itself with the local date and time and ".bad" after its name,
/// and a number when that name is taken, so that earlier ones stay too. Only the file that was read goes, never one
/// that has taken its name since. The new path, or nothing when it could not be renamed.
std::optional<CPath> PutDamagedFileAside(std::string_view path, const tagDISKFILEID& fileId);
