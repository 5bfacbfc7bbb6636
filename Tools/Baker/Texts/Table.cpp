/*
 * Turns ini text into a flat list of entries and back again. ReadTable stamps the current section
 * on each entry, so order alone lets FormatTable rebuild the headers. Comments, blank lines and
 * malformed lines don't survive the round trip.
 */
#include "Tools/Baker/Texts/Table.h"

#include <algorithm>
#include <sstream>

namespace Baker
{

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
    {
        // getline removes only the '\n'; a '\r' left behind would end up in values and hide the
        // ']' of a section line.
        if (line.ends_with('\r'))
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

Table ReadTable(CBakery& bakery, const Path& file)
{
    Table table;
    std::string section;
    int iLine = 0;
    for (const std::string& line : SplitLines(bakery.Read(file).value_or("")))
    {
        // Counts skipped lines too, so that errors give the line's real position in the file.
        ++iLine;
        const size_t equals = line.find('=');
        if (line.empty() || line.starts_with(';'))
            continue;
        // Tested before '=', so "[a=b]" is a section. Other lines split at the first '=': "a=b=c"
        // gives key "a" and value "b=c", with spaces kept.
        if (line.starts_with('[') && line.ends_with(']'))
            section = line.substr(1, line.size() - 2);
        else if (equals != std::string::npos)
            table.push_back({section, line.substr(0, equals), line.substr(equals + 1)});
        else
            bakery.Error(file, "line " + std::to_string(iLine), "is neither a section nor key=value");
    }
    return table;
}

std::optional<std::string> FindValue(const Table& table, std::string_view key)
{
    const auto found = std::ranges::find(table, key, &tagENTRY::key);
    if (found == table.end())
        return std::nullopt;
    return found->value;
}

std::string FormatTable(const Table& table)
{
    std::string text;
    std::string_view section;
    for (const tagENTRY& entry : table)
    {
        // Entries ahead of the first section get no header, as both names are empty.
        if (entry.section != section)
            text += "[" + entry.section + "]\r\n";
        section = entry.section;
        text += entry.key + "=" + entry.value + "\r\n";
    }
    return text;
}

} // namespace Baker
