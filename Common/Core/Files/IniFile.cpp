#include "Common/Core/Files/IniFile.h"

#include "Common/Core/Cipher/Cipher.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/XFile.h"
#include "Common/Core/Strings/Scanner.h"
#include "Common/Core/Strings/Strings.h"

#include <algorithm>

namespace
{
constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";
constexpr std::string_view LINE_ENDS = "\r\n";
constexpr size_t MAX_LINE = 4094;

CText<4096> szIniScratch;

std::string_view TextOf(const tagLINKNODE* pLine)
{
    return pLine->As<char>();
}

/// The next line of the same section, or null.
tagLINKNODE* NextInSection(const tagLINKNODE* pLine)
{
    tagLINKNODE* pNext = pLine ? pLine->pNext : nullptr;
    return pNext && *pNext->As<char>() != '[' ? pNext : nullptr;
}

template <typename TPredicate>
tagLINKNODE* FindLine(const tagLINKNODE* pHeader, TPredicate matches)
{
    tagLINKNODE* pLine = NextInSection(pHeader);
    while (pLine && !matches(TextOf(pLine)))
        pLine = NextInSection(pLine);
    return pLine;
}

bool IsHeader(std::string_view line)
{
    return line.starts_with('[') && line.ends_with(']');
}

/// Whether a lookup of the section finds the header that a `pSections` entry holds: one that begins "[section]".
bool IsHeaderOf(const tagLINKNODE& entry, std::string_view section)
{
    const std::string_view name = TextOf(entry.As<tagLINKNODE>()).substr(1);
    return StartsWithNoCase(name, section) && name.substr(section.size()).starts_with(']');
}

std::string_view KeyOf(std::string_view line)
{
    return line.substr(0, line.find('='));
}

std::string_view ValueOf(std::string_view line)
{
    return line.substr(std::min(KeyOf(line).size() + 1, line.size()));
}

size_t CopyValue(std::span<char> out, std::string_view value)
{
    const size_t length = CopyText(out, value);
    std::ranges::replace(out.first(length), '|', '\n');
    return length;
}

/// Joins the pieces with every line break as '|', so that no name or value can add lines to the file, and every other
/// control character but tab as '?', which the reader would take for damage.
std::string MakeLine(std::string_view first, std::string_view second, std::string_view third)
{
    std::string line = std::string(first).append(second).append(third);
    for (size_t i = line.find_first_of(LINE_ENDS); i != std::string::npos; i = line.find_first_of(LINE_ENDS, i))
        line.replace(i, line.compare(i, LINE_ENDS.size(), LINE_ENDS) == 0 ? LINE_ENDS.size() : 1, 1, '|');
    std::ranges::replace_if(
        line, [](char c) { return IsControl(c) && c != '\t'; }, '?');
    return line;
}

bool IsTextByte(char c)
{
    return !IsControl(c) || c == '\t' || c == '\r' || c == '\n';
}

/// Whether a text is ini text as a saver writes it: bytes of text, and lines that are a header, a key or empty.
bool IsIniText(std::string_view text)
{
    if (text.starts_with(UTF8_MARK))
        text.remove_prefix(UTF8_MARK.size());
    if (!std::ranges::all_of(text, IsTextByte))
        return false;
    for (size_t start = 0; start < text.size();)
    {
        const std::string_view line = text.substr(start, text.find_first_of(LINE_ENDS, start) - start);
        if (!line.empty() && !IsHeader(line) && line.find('=') == std::string_view::npos)
            return false;
        start += line.size() + 1;
    }
    return true;
}

/// The text of a deciphered save without the zeros that fill its last block. Nothing when that is not how it ends: the
/// saver ends every line, and fills less than a block.
std::optional<std::string_view> WithoutFill(std::string_view data)
{
    const std::string_view text = data.substr(0, data.find_last_not_of('\0') + 1);
    if (data.size() - text.size() >= CIPHER_BLOCK_BYTES || !text.ends_with('\n'))
        return std::nullopt;
    return text;
}

/// Replaces each character that stands at the side `from` of a pair by the pair's other one.
void MapCharacters(std::span<char> text, std::string_view pairs, size_t count, size_t from)
{
    for (char& c : text)
    {
        size_t pair = 0;
        while (pair < count && pairs[2 * pair + from] != c)
            ++pair;
        if (pair < count)
            c = pairs[2 * pair + 1 - from];
    }
}
} // namespace

bool CIniFile::Parse(std::string_view text)
{
    if (text.empty())
        return false;
    bUtf8 = text.starts_with(UTF8_MARK);
    if (bUtf8)
        text.remove_prefix(UTF8_MARK.size());

    while (!text.empty())
    {
        const size_t end = text.find_first_of(LINE_ENDS);
        AppendLine(text.substr(0, end));
        text.remove_prefix(std::min(text.find_first_not_of(LINE_ENDS, end), text.size()));
    }
    return true;
}

bool CIniFile::Load(std::string_view path)
{
    return Parse(AsText(pXFile->ReadAll(path).Bytes()));
}

EIniLoad CIniFile::LoadEncrypted(std::string_view path, std::string_view password)
{
    const tagFILEREAD read = pXFile->ReadWholeFile(path);
    loadedFileId = read.diskId;
    // A file that is there but cannot be read is as good as lost to the next save, as a damaged one is.
    if (read.bUnreadable)
        return EIniLoad::Damaged;
    const CMemBlock& file = read.pData;
    if (!file)
        return EIniLoad::Missing;
    if (HasDipSwitch(DIPSW_PLAIN_FILES))
        return IsIniText(AsText(file.Bytes())) && Parse(AsText(file.Bytes())) ? EIniLoad::Loaded : EIniLoad::Damaged;
    if (file.Bytes().size() % CIPHER_BLOCK_BYTES != 0)
        return EIniLoad::Damaged;

    const CMemBlock deciphered = DecryptBuffer(file.Bytes(), password);
    if (!deciphered)
        return EIniLoad::Damaged;
    const std::optional<std::string_view> text = WithoutFill(AsText(deciphered.Bytes()));
    if (!text || !IsIniText(*text))
        return EIniLoad::Damaged;
    // The fill is parsed too, as the empty last line that it has always been.
    Parse(AsText(deciphered.Bytes()));
    return EIniLoad::Loaded;
}

bool CIniFile::SavePlain(std::string_view path) const
{
    return pLines.pHead && CXFile::WriteBuffer(path, AsBytes(ToText()));
}

bool CIniFile::SaveEncrypted(std::string_view path, std::string_view password) const
{
    if (HasDipSwitch(DIPSW_PLAIN_FILES))
        return SavePlain(path);
    const CMemBlock enciphered = EncryptBuffer(AsBytes(ToText()), password);
    return pLines.pHead && enciphered && CXFile::WriteBuffer(path, enciphered.Bytes());
}

void CIniFile::Clear()
{
    pCachedSection = nullptr;
    bDoubledSection = false;
    pSections.RemoveAll();
    while (pLines.pHead)
        RemoveLine(pLines.pHead);
    pTable.clear();
    pTable2.clear();
    nTable = nTable2 = 0;
    bUtf8 = false;
}

tagLINKNODE* CIniFile::FindSection(std::string_view section) const
{
    const auto matches = [&](const tagLINKNODE& entry) { return IsHeaderOf(entry, section); };

    // Readers mostly stay in one section or go on to the next. The cached section is always the first of its name,
    // but the next one may be a later copy of a name that stands earlier too.
    tagLINKNODE* pEntry = pCachedSection;
    if (pEntry && !matches(*pEntry))
        pEntry = bDoubledSection ? nullptr : pEntry->pNext;
    if (!pEntry || !matches(*pEntry))
        pEntry = pSections.FindIf(matches);
    if (!pEntry)
        return nullptr;
    pCachedSection = pEntry;
    return pEntry->As<tagLINKNODE>();
}

tagLINKNODE* CIniFile::FindKey(std::string_view section, std::string_view key) const
{
    return FindLine(FindSection(section), [&](std::string_view line) {
        return line.size() > key.size() && line[key.size()] == '=' && StartsWithNoCase(line, key);
    });
}

tagLINKNODE* CIniFile::FindKeyNoPrefix(std::string_view section, std::string_view key) const
{
    return FindLine(FindSection(section), [&](std::string_view line) {
        std::string_view candidate = KeyOf(line);
        if (candidate.size() == line.size())
            return false;
        if (IsDigit(line.front()))
            candidate.remove_prefix(candidate.find('_') + 1);
        return EqualsNoCase(candidate, key);
    });
}

CIniFile::COptionalText CIniFile::GetSectionLine(std::string_view section, size_t index) const
{
    const tagLINKNODE* pLine = NextInSection(FindSection(section));
    for (; pLine && index > 0; --index)
        pLine = NextInSection(pLine);
    return pLine ? COptionalText(TextOf(pLine)) : std::nullopt;
}

std::string_view CIniFile::GetValue(std::string_view section, std::string_view key) const
{
    const tagLINKNODE* pLine = FindKey(section, key);
    return pLine ? TextOf(pLine).substr(key.size() + 1) : "";
}

int32_t CIniFile::GetInt(std::string_view section, std::string_view key, int32_t iDefault) const
{
    CScanner(GetValue(section, key)).Read(iDefault);
    return iDefault;
}

float CIniFile::GetFloat(std::string_view section, std::string_view key, float fDefault) const
{
    CScanner(GetValue(section, key)).Read(fDefault);
    return fDefault;
}

size_t CIniFile::GetString(std::string_view section, std::string_view key, std::string_view fallback,
                           std::span<char> out) const
{
    const tagLINKNODE* pLine = FindKey(section, key);
    return pLine ? CopyValue(out, TextOf(pLine).substr(key.size() + 1)) : CopyText(out, fallback);
}

size_t CIniFile::GetStringMapped(std::string_view section, std::string_view key, std::string_view fallback,
                                 std::span<char> out) const
{
    const size_t length = GetString(section, key, fallback, out);
    ApplyTable(out.first(length));
    return length;
}

size_t CIniFile::GetStringNoPrefix(std::string_view section, std::string_view key, std::string_view fallback,
                                   std::span<char> out) const
{
    const tagLINKNODE* pLine = FindKeyNoPrefix(section, key);
    return pLine ? CopyValue(out, ValueOf(TextOf(pLine))) : CopyText(out, fallback);
}

bool CIniFile::GetEntry(std::string_view section, size_t index, std::span<char> key, std::span<char> value,
                        std::string_view fallback) const
{
    const COptionalText line = GetSectionLine(section, index);
    CopyText(key, KeyOf(line.value_or("")));
    if (line)
        CopyValue(value, ValueOf(*line));
    else
        CopyText(value, fallback);
    return line.has_value();
}

size_t CIniFile::ForEachEntry(std::string_view section, std::span<char> key, std::span<char> value,
                              const CEntryVisitor& visit) const
{
    for (size_t index = 0;; ++index)
    {
        const std::string_view line = GetSectionLine(section, index).value_or("");
        const std::string_view keyText(key.data(), CopyText(key, KeyOf(line)));
        const std::string_view valueText(value.data(), CopyValue(value, ValueOf(line)));
        if (!valueText.empty())
            visit(keyText, valueText);
        else if (keyText.empty())
            return index;
    }
}

void CIniFile::SetString(std::string_view section, COptionalText key, COptionalText value)
{
    Set(section, key, value, false);
}

void CIniFile::SetStringAtEnd(std::string_view section, COptionalText key, COptionalText value)
{
    Set(section, key, value, true);
}

void CIniFile::SetInt(std::string_view section, std::string_view key, int32_t iValue)
{
    SetString(section, key, CText<16>::Formatted("%d", iValue));
}

void CIniFile::SetFloat(std::string_view section, std::string_view key, float fValue)
{
    SetString(section, key, CText<64>::Formatted("%f", fValue));
}

void CIniFile::RemoveSection(std::string_view section)
{
    tagLINKNODE* pHeader = FindSection(section);
    if (!pHeader)
        return;
    pSections.Remove(std::exchange(pCachedSection, nullptr));
    while (tagLINKNODE* pLine = NextInSection(pHeader))
        RemoveLine(pLine);
    RemoveLine(pHeader);
}

void CIniFile::RemoveKey(std::string_view section, std::string_view key)
{
    if (tagLINKNODE* pLine = FindKey(section, key))
        RemoveLine(pLine);
}

size_t CIniFile::LoadTable(std::string_view section)
{
    nTable = GetString(section, "Table", "", szIniScratch.Buffer()) / 2;
    pTable = szIniScratch.View();
    return nTable;
}

size_t CIniFile::LoadTable2(std::string_view section)
{
    nTable2 = GetString(section, "Table2", "", szIniScratch.Buffer()) / 2;
    pTable2 = szIniScratch.View();
    return nTable2;
}

void CIniFile::ApplyTable(std::span<char> text) const
{
    MapCharacters(text, pTable, nTable, 0);
}

void CIniFile::ApplyTable2(std::span<char> text) const
{
    MapCharacters(text, pTable2, nTable2, 0);
}

void CIniFile::UnapplyTable2(std::span<char> text) const
{
    MapCharacters(text, pTable2, nTable2, 1);
}

/// Adds a line after another, or at the end. Null when there is no memory.
tagLINKNODE* CIniFile::InsertLine(tagLINKNODE* pAfter, std::string_view text)
{
    szIniScratch.Assign(text.substr(0, MAX_LINE));
    char* szCopy = DupString(szIniScratch.CStr());
    tagLINKNODE* pLine = szCopy ? pLines.InsertAfter(pAfter, szCopy) : nullptr;
    if (!pLine)
        FreeMem(szCopy);
    return pLine;
}

/// Adds a line at the end, and indexes it when it is a section header. A key line is never indexed, whatever its
/// key and value look like.
tagLINKNODE* CIniFile::AppendLine(std::string_view text)
{
    tagLINKNODE* pLine = InsertLine(nullptr, text);
    if (!pLine || !IsHeader(TextOf(pLine)))
        return pLine;
    const std::string_view header = TextOf(pLine);
    const std::string_view name = header.substr(1, header.find(']') - 1);
    bDoubledSection = bDoubledSection ||
                      pSections.FindIf([&](const tagLINKNODE& entry) { return IsHeaderOf(entry, name); }) != nullptr;
    pSections.AddTail(pLine);
    return pLine;
}

void CIniFile::RemoveLine(tagLINKNODE* pLine)
{
    FreeMem(pLine->pData);
    pLines.Remove(pLine);
}

void CIniFile::Set(std::string_view section, COptionalText key, COptionalText value, bool bAtEnd)
{
    if (!key)
        return RemoveSection(section);
    if (!value)
        return RemoveKey(section, *key);

    const std::string line = MakeLine(*key, "=", *value);
    if (tagLINKNODE* pOld = FindKey(section, *key))
    {
        if (InsertLine(pOld, line))
            RemoveLine(pOld);
        return;
    }
    tagLINKNODE* pHeader = FindSection(section);
    if (!pHeader)
        pHeader = AppendLine(MakeLine("[", section, "]"));
    if (pHeader)
        InsertLine(bAtEnd ? nullptr : pHeader, line);
}

std::string CIniFile::ToText() const
{
    std::string text;
    for (const tagLINKNODE& line : pLines)
    {
        if (line.pPrev && TextOf(&line).starts_with('['))
            text += '\n';
        text.append(TextOf(&line)).append("\n");
    }
    return text;
}
