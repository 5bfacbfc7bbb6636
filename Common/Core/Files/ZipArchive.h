/// Reads the entries of a zip archive.
#pragma once

#include "Common/Core/Strings/Text.h"
#include "Platform/System/Handle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

struct zip;

/// Bit of the lookup flags.
constexpr uint32_t ZIPF_CASE_SENSITIVE = 0x100;

struct tagZIPENTRY
{
    uint32_t dwSize = 0;
    uint32_t dwCompressedSize = 0;
    uint32_t dwCrc = 0;
    uint32_t dwMethod = 0;
    int64_t liModified = 0;
    CText<264> szName;
};

class CZipArchive : CPinned
{
public:
    /// Null when the file is missing or no archive.
    static std::unique_ptr<CZipArchive> Open(std::string_view path);

    /// An entry's index. The exact name wins over one that differs in case.
    std::optional<uint32_t> Find(const CPath& szName, uint32_t dwFlags) const;
    /// Nothing for an entry whose sizes cannot be true.
    std::optional<tagZIPENTRY> Stat(uint32_t dwIndex) const;
    /// Fills a buffer of exactly the entry's size, and checks the entry's CRC.
    bool Extract(uint32_t dwIndex, std::span<uint8_t> out) const;

private:
    static void Discard(zip* pArchive);

    CHandle<zip, Discard> pZip;
    uint64_t qwArchiveSize = 0;
    std::unordered_map<std::string, uint32_t> indexByLowerName;
};
