/// Files and folders on disk. Names compare without regard to case, folders included; an exact name wins.
#pragma once

#include "Platform/System/Handle.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// A regular file, open for reading.
class CDiskFile
{
public:
    static std::optional<CDiskFile> Open(std::string_view path);

    uint64_t GetSize() const { return qwSize; }
    /// Returns the number of bytes read.
    size_t ReadAt(uint64_t qwOffset, std::span<uint8_t> out);

private:
    CHandle<std::FILE, std::fclose> pStream;
    uint64_t qwSize = 0;
};

/// The path as the disk spells it, when such a file or folder exists. Any thread may ask.
std::optional<std::string> FindOnDisk(std::string_view path);

/// The same for a file that need not exist yet: what does not exist stays as it is written.
std::string SpellAsOnDisk(std::string_view path);

std::optional<std::string> ReadDiskFile(std::string_view path);

/// Replaces a file as a whole: after a failure, a crash or a power cut it is either the old file or the new one.
bool WriteDiskFile(std::string_view path, std::span<const uint8_t> data);

/// Appends to the file of exactly this name. Neither allocates nor locks, so a crash handler may call it.
bool AppendDiskFile(const char* szPath, std::string_view text);

void DeleteDiskFile(std::string_view path);

/// Gives a file a new name in the same file system. False, with nothing changed, when a file or folder of that name
/// exists already in any spelling.
bool RenameDiskFile(std::string_view from, std::string_view to);

/// Creates the last folder of a path; true when it exists afterwards.
bool CreateFolder(std::string_view path);
