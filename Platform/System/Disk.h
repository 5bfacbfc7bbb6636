/// Files and folders on disk. Names compare without regard to case, folders included; an exact name wins.
#pragma once

#include "Platform/System/Handle.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// Tells one file on disk from another, whatever name each has now: a name may be given to another file at any time.
struct tagDISKFILEID
{
    uint64_t qwDevice = 0;
    uint64_t qwInode = 0;

    bool operator==(const tagDISKFILEID&) const = default;
};

struct tagDISKOPEN;

/// A regular file, open for reading.
class CDiskFile
{
public:
    /// Nothing is opened where no regular file has the name, nor where the system refuses the one that has it.
    static tagDISKOPEN Open(std::string_view path);

    uint64_t GetSize() const { return qwSize; }
    /// Returns the number of bytes read: fewer than asked where the file ends or the system fails.
    size_t ReadAt(uint64_t qwOffset, std::span<uint8_t> out);

private:
    CHandle<std::FILE, std::fclose> pStream;
    uint64_t qwSize = 0;
};

/// What is found at a path.
struct tagDISKOPEN
{
    std::optional<CDiskFile> file;
    bool bRefused = false;                ///< A file is there, but the system will not open it.
    std::optional<tagDISKFILEID> foundId; ///< Of the file that is there, open or refused, where the system tells.
};

/// The path as the disk spells it, when such a file or folder exists. Any thread may ask.
std::optional<std::string> FindOnDisk(std::string_view path);

/// The same for a file that need not exist yet: what does not exist stays as it is written.
std::string SpellAsOnDisk(std::string_view path);

/// Nothing when the file is missing or cannot be read whole.
std::optional<std::string> ReadDiskFile(std::string_view path);

/// Replaces a file as a whole: after a failure, a crash or a power cut it is either the old file or the new one.
bool WriteDiskFile(std::string_view path, std::span<const uint8_t> data);

/// Appends to the file of exactly this name. Neither allocates nor locks, so a crash handler may call it.
bool AppendDiskFile(const char* szPath, std::string_view text);

void DeleteDiskFile(std::string_view path);

/// Gives a file a new name in the same file system, while its old name still stands for it. False, with nothing
/// changed, when a file or folder of the new name exists already in any spelling, or when the old name stands for
/// another file by now. Where the file system can neither rename without replacing nor link, the file's bytes go to a
/// new file of the new name, which is synced before the old name is removed.
bool RenameDiskFile(std::string_view from, std::string_view to, const tagDISKFILEID& fileId);

/// Creates the last folder of a path; true when it exists afterwards.
bool CreateFolder(std::string_view path);
