/*
 * Opens a zip read-only through libzip and answers name lookups from a lower-case index built once
 * on opening. A caller goes from Find to Stat to Extract: the index picks the entry, its size
 * sizes the buffer, and the buffer is then filled.
 */
#include "Common/Core/Files/ZipArchive.h"

#include "Common/Core/Strings/Strings.h"
#include "Platform/System/Disk.h"

#include <zip.h>

#include <algorithm>

namespace
{
/// Deflate cannot do better than this.
constexpr uint64_t MAX_COMPRESSION_RATIO = 1032;

std::string Lowered(std::string name)
{
    std::ranges::transform(name, name.begin(), ToLower);
    return name;
}
} // namespace

std::unique_ptr<CZipArchive> CZipArchive::Open(std::string_view path)
{
    const auto file = CDiskFile::Open(path).file;
    if (!file)
        return nullptr;
    auto pArchive = std::make_unique<CZipArchive>();
    pArchive->qwArchiveSize = file->GetSize();
    pArchive->pZip.reset(zip_open(SpellAsOnDisk(path).c_str(), ZIP_RDONLY, nullptr));
    if (!pArchive->pZip)
        return nullptr;

    // The library's own search without regard to case walks every entry.
    const zip_int64_t count = zip_get_num_entries(pArchive->pZip.get(), 0);
    // Of names that differ only in case, the first keeps its place, so an inexact lookup gets the
    // lowest index.
    for (uint32_t i = 0; i < count; ++i)
        if (const char* szName = zip_get_name(pArchive->pZip.get(), i, ZIP_FL_ENC_RAW))
            pArchive->indexByLowerName.try_emplace(Lowered(szName), i);
    return pArchive;
}

std::optional<uint32_t> CZipArchive::Find(const CPath& szName, uint32_t dwFlags) const
{
    // A miss here rules out an exact match too, so the library is asked only about names that
    // exist in some case.
    const auto found = indexByLowerName.find(Lowered(szName.CStr()));
    if (found == indexByLowerName.end())
        return std::nullopt;
    if (const zip_int64_t exact = zip_name_locate(pZip.get(), szName.CStr(), 0); exact >= 0)
        return static_cast<uint32_t>(exact);
    return dwFlags & ZIPF_CASE_SENSITIVE ? std::nullopt : std::optional(found->second);
}

std::optional<tagZIPENTRY> CZipArchive::Stat(uint32_t dwIndex) const
{
    zip_stat_t info;
    // The archive's size bounds the compressed size, which in turn bounds the full size: 100
    // compressed bytes can claim at most 103200.
    if (zip_stat_index(pZip.get(), dwIndex, ZIP_FL_ENC_RAW, &info) != 0 || info.size > UINT32_MAX ||
        info.comp_size > qwArchiveSize || info.size > info.comp_size * MAX_COMPRESSION_RATIO)
        return std::nullopt;
    return tagZIPENTRY{static_cast<uint32_t>(info.size),
                       static_cast<uint32_t>(info.comp_size),
                       info.crc,
                       info.comp_method,
                       info.mtime,
                       info.name};
}

bool CZipArchive::Extract(uint32_t dwIndex, std::span<uint8_t> out) const
{
    const CHandle<zip_file_t, zip_fclose> pEntry(zip_fopen_index(pZip.get(), dwIndex, 0));
    // The CRC is checked by the read that finds the entry's end.
    uint8_t beyond = 0;
    // The extra read must return 0. It returns 1 when the entry is longer than the buffer and -1
    // when the CRC is wrong, so the buffer may already be filled when the result is false.
    return pEntry && zip_fread(pEntry.get(), out.data(), out.size()) == std::ssize(out) &&
           zip_fread(pEntry.get(), &beyond, 1) == 0;
}

void CZipArchive::Discard(zip* pArchive)
{
    zip_discard(pArchive);
}
