#include "Tools/Baker/Texts/Languages.h"

#include "Tools/Baker/Texts/Table.h"

#include <algorithm>
#include <set>

namespace Baker
{
namespace
{

constexpr std::string_view ENGLISH = "en";
constexpr std::string_view CAST_SECTION = "Persons";

/// Tells the game that a file is UTF-8, and not in its language's code page.
const std::string UTF8_MARK = "\xEF\xBB\xBF";

/// The text colour code, followed by the red, green and blue of lamplight as three characters.
const std::string HEADING_COLOR = "\x06\u00FF\u00D9\u008A";

void AddLanguageFile(CBakery& bakery, const std::string& name, const std::string& text)
{
    bakery.Add("Data/Res/Cfg/" + name, UTF8_MARK + text);
}

/// The game looks texts and names up in the section of its language code, which the sources leave out.
Table InSection(Table table, const std::string& section)
{
    for (tagENTRY& entry : table)
        entry.section = section;
    return table;
}

/// Reads a table and reports each key or section, as `part` chooses, that only its English counterpart has.
Table ReadTranslation(CBakery& bakery, const Path& file, std::string tagENTRY::*part)
{
    Table table = ReadTable(bakery, file);
    if (file.parent_path().filename() == ENGLISH)
        return table;

    std::set<std::string> missing;
    for (const tagENTRY& entry : ReadTable(bakery, bakery.Source("Languages") / ENGLISH / file.filename()))
        missing.insert(entry.*part);
    for (const tagENTRY& entry : table)
        missing.erase(entry.*part);
    for (const std::string& name : missing)
        bakery.Error(file, name, "is not translated");
    return table;
}

/// The game would show nothing at all for a line whose speaker it does not know.
void CheckSpeakers(CBakery& bakery, const Path& file, const Table& story)
{
    for (const tagENTRY& line : story)
    {
        const auto isSpeaker = [&](const tagENTRY& entry) {
            return entry.section == CAST_SECTION && entry.key == line.key;
        };
        if (std::ranges::none_of(story, isSpeaker))
            bakery.Error(file, "[" + line.section + "] " + line.key, "is not among the persons");
    }
}

std::string FormatCredits(const std::string& source)
{
    std::string text;
    for (const std::string& line : SplitLines(source))
        text += (line.starts_with("# ") ? HEADING_COLOR + line.substr(2) : line) + "\r\n";
    return text;
}

} // namespace

void BakeLanguage(CBakery& bakery, const Path& folder)
{
    const std::string code = folder.filename();

    const Table texts = ReadTranslation(bakery, folder / "Texts.ini", &tagENTRY::key);
    AddLanguageFile(bakery, "Texts" + code + ".ini", FormatTable(InSection(texts, code)));

    const Table names = ReadTable(bakery, folder / "Names.ini");
    AddLanguageFile(bakery, "Names" + code + ".ini", FormatTable(InSection(names, code)));

    const Table story = ReadTranslation(bakery, folder / "Story.ini", &tagENTRY::section);
    CheckSpeakers(bakery, folder / "Story.ini", story);
    AddLanguageFile(bakery, "Scenes" + code + ".ini", FormatTable(story));

    AddLanguageFile(bakery, "Credits" + code + ".txt", FormatCredits(bakery.Read(folder / "Credits.txt").value_or("")));
}

void CheckItemNames(CBakery& bakery, const Path& scene, const std::vector<std::string>& names)
{
    for (const Path& folder : bakery.List("Languages"))
    {
        if (folder.filename() == ENGLISH)
            continue;
        const Table translated = ReadTable(bakery, folder / "Names.ini");
        for (const std::string& name : names)
        {
            if (!FindValue(translated, name))
                bakery.Error(folder / "Names.ini", name, "is not translated; it is in " + scene.filename().string());
        }
    }
}

} // namespace Baker
