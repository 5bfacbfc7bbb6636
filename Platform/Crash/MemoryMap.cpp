/*
 * Turns the text of `/proc/self/maps` into an array of mappings. `ReadMemoryMap` takes the text
 * line by line, parses each and joins neighbours of the same file. Both the text and the array are
 * static, and the paths point into the text, so a new call overwrites earlier results.
 */
#include "Platform/Crash/MemoryMap.h"

#include "Platform/System/Descriptor.h"

#include <algorithm>
#include <array>
#include <charconv>

#include <fcntl.h>
#include <unistd.h>

namespace
{
std::string_view ReadMapText()
{
    static std::array<char, 1024 * 1024> text;
    const CDescriptor file("/proc/self/maps", O_RDONLY);
    size_t size = 0;
    // One read may return just a part. The loop ends at the end of the file, on an error or when
    // the buffer is full.
    for (ssize_t count; (count = read(file.Get(), text.data() + size, text.size() - size)) > 0;)
        size += count;
    return {text.data(), size};
}

// Returns the text before the separator and removes both. Without a separator it takes all that is
// left.
std::string_view TakeUpTo(std::string_view& text, char separator)
{
    const std::string_view piece = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(piece.size() + 1, text.size()));
    return piece;
}

uintptr_t ParseAddress(std::string_view text)
{
    uintptr_t address = 0;
    std::from_chars(text.data(), text.data() + text.size(), address, 16);
    return address;
}

/// A line is "begin-end rwxp offset device inode path".
tagMAPPING ParseMapping(std::string_view line)
{
    tagMAPPING mapping;
    mapping.begin = ParseAddress(TakeUpTo(line, '-'));
    mapping.end = ParseAddress(TakeUpTo(line, ' '));
    const std::string_view rights = TakeUpTo(line, ' ');
    mapping.bReadable = rights.starts_with('r');
    mapping.bCode = rights.find('x') != std::string_view::npos;
    // Anonymous memory and names such as "[stack]" have no slash and get an empty path.
    mapping.path = line.substr(std::min(line.find('/'), line.size()));
    return mapping;
}
} // namespace

std::span<const tagMAPPING> ReadMemoryMap()
{
    static std::array<tagMAPPING, 4096> mappings;
    size_t count = 0;
    for (std::string_view text = ReadMapText(); !text.empty() && count < mappings.size();)
    {
        const tagMAPPING mapping = ParseMapping(TakeUpTo(text, '\n'));
        // Pieces at 1000-2000 "r--p" and 2000-3000 "r-xp" of one file become 1000-3000 with
        // `bCode` set; `bReadable` stays that of the first.
        if (count > 0 && !mapping.path.empty() && mapping.path == mappings[count - 1].path)
        {
            mappings[count - 1].end = mapping.end;
            mappings[count - 1].bCode |= mapping.bCode;
        }
        else
            mappings[count++] = mapping;
    }
    return std::span(mappings).first(count);
}
