/// Ini text, kept line by line so that a file is written back as it was read.
///
/// The dialect has no comments, trimming or quoting. Sections and keys compare without regard to case, and the first
/// of a name wins. A '|' in a value stands for a line break. Lines are cut at 4094 characters.
#pragma once

#include "Common/Core/Lists/LinkList.h"
#include "Common/Core/Strings/Text.h"
#include "Platform/System/Disk.h"

#include <functional>
#include <optional>
#include <string>

struct tagFONTINFO;

/// What reading a save file found.
enum class EIniLoad
{
    Missing, ///< No file, or an empty one.
    Loaded,
    Damaged, ///< A file that could not be read whole, or bytes that no saver of ini text writes; nothing is taken.
};

/// The string getters store a terminated text, cut to the buffer, and return its length.
class CIniFile : CPinned
{
public:
    using COptionalText = std::optional<std::string_view>;
    using CEntryVisitor = std::function<void(std::string_view key, std::string_view value)>;

    CIniFile() = default;
    /// A missing file leaves the ini empty.
    explicit CIniFile(std::string_view path) { Load(path); }
    ~CIniFile() { Clear(); }

    /// These add to the lines already held.
    bool Parse(std::string_view text);
    bool Load(std::string_view path);
    /// Takes only what reads whole as ini text: lines that are a header, a key or empty, of bytes that are text, and
    /// enciphered as whole blocks, filled up after the last line with fewer zeros than a block.
    EIniLoad LoadEncrypted(std::string_view path, std::string_view password);
    /// The disk file that the last `LoadEncrypted` found, taken or not, so that the one found damaged can be told from
    /// one written at its path since.
    const std::optional<tagDISKFILEID>& GetLoadedFileId() const { return loadedFileId; }
    /// False, with the file as it was, when it cannot be written or the ini is empty.
    bool SavePlain(std::string_view path) const;
    bool SaveEncrypted(std::string_view path, std::string_view password) const;
    void Clear();
    bool IsEmpty() const { return pLines.pHead == nullptr; }

    /// These give the line's node, whose data is its text.
    tagLINKNODE* FindSection(std::string_view section) const;
    tagLINKNODE* FindKey(std::string_view section, std::string_view key) const;
    /// Also finds "12_Name" under "Name".
    tagLINKNODE* FindKeyNoPrefix(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const { return FindSection(section) != nullptr; }
    COptionalText GetSectionLine(std::string_view section, size_t index) const;

    /// The value as it is stored, for a `CScanner`; empty when the key is missing. Valid until the key changes.
    std::string_view GetValue(std::string_view section, std::string_view key) const;
    int32_t GetInt(std::string_view section, std::string_view key, int32_t iDefault) const;
    float GetFloat(std::string_view section, std::string_view key, float fDefault) const;
    /// The default may be the buffer's own text.
    size_t GetString(std::string_view section, std::string_view key, std::string_view fallback,
                     std::span<char> out) const;
    size_t GetStringMapped(std::string_view section, std::string_view key, std::string_view fallback,
                           std::span<char> out) const;
    size_t GetStringNoPrefix(std::string_view section, std::string_view key, std::string_view fallback,
                             std::span<char> out) const;

    /// A section's line by its place. When there is none: false, an empty key and the fallback.
    bool GetEntry(std::string_view section, size_t index, std::span<char> key, std::span<char> value,
                  std::string_view fallback = {}) const;
    /// Visits the entries that have a value, up to the first empty line, and returns that line's index.
    size_t ForEachEntry(std::string_view section, std::span<char> key, std::span<char> value,
                        const CEntryVisitor& visit) const;

    /// A new key lands directly below the header. No value removes the key, and no key the section.
    void SetString(std::string_view section, COptionalText key, COptionalText value);
    /// A new key lands at the end of the file, whichever section that is.
    void SetStringAtEnd(std::string_view section, COptionalText key, COptionalText value);
    void SetInt(std::string_view section, std::string_view key, int32_t iValue);
    void SetFloat(std::string_view section, std::string_view key, float fValue);
    void RemoveSection(std::string_view section);
    void RemoveKey(std::string_view section, std::string_view key);

    /// Character maps: the keys "Table" and "Table2" hold pairs of from and to. Loading returns the number of pairs.
    size_t LoadTable(std::string_view section);
    size_t LoadTable2(std::string_view section);
    void ApplyTable(std::span<char> text) const;
    void ApplyTable2(std::span<char> text) const;
    void UnapplyTable2(std::span<char> text) const;

    /// Prints every value of the section once, so that its glyphs enter the font's atlas. Defined with the fonts.
    size_t PreloadSection(std::string_view section, tagFONTINFO& font) const;

    bool bUtf8 = false; ///< The text parsed last began with a byte-order mark.

private:
    tagLINKNODE* InsertLine(tagLINKNODE* pAfter, std::string_view text);
    tagLINKNODE* AppendLine(std::string_view text);
    void RemoveLine(tagLINKNODE* pLine);
    void Set(std::string_view section, COptionalText key, COptionalText value, bool bAtEnd);
    std::string ToText() const;

    CLinkList pLines;    ///< Each node's data is an `AllocMem` copy of its line.
    CLinkList pSections; ///< Each node's data is a header's node in `pLines`.
    mutable tagLINKNODE* pCachedSection = nullptr;
    bool bDoubledSection = false; ///< Some name finds two sections.
    std::optional<tagDISKFILEID> loadedFileId;
    std::string pTable;
    std::string pTable2;
    size_t nTable = 0;
    size_t nTable2 = 0;
};
