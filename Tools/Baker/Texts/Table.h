/// The ini files among the sources: "[section]" lines, "key=value" lines, and comment lines that begin with ';'.
#pragma once

#include "Tools/Baker/Bakery.h"

namespace Baker
{

struct tagENTRY
{
    std::string section;
    std::string key;
    std::string value;
};

/// The entries in file order; a key may repeat, as a speaker does in the story.
using Table = std::vector<tagENTRY>;

/// The lines of a text without their line ends.
std::vector<std::string> SplitLines(const std::string& text);

Table ReadTable(CBakery& bakery, const Path& file);

/// The value of the first entry with this key, in whichever section.
std::optional<std::string> FindValue(const Table& table, std::string_view key);

/// The table in the game's dialect, which has no comments.
std::string FormatTable(const Table& table);

} // namespace Baker
