/*
 * Compares, splits and trims text without copying characters: the pieces returned are views into
 * the caller's text.
 */
#include "Common/Core/Strings/Strings.h"

#include <algorithm>

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return ToLower(x) == ToLower(y); });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // `substr` stops at the end of a shorter text, and the lengths then differ.
    return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    // The size check comes first because the subtraction would wrap around.
    return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::vector<std::string_view> SplitTokens(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> tokens;
    for (size_t start = text.find_first_not_of(separators); start != std::string_view::npos;)
    {
        const size_t end = text.find_first_of(separators, start);
        // At the last token `end` may be `npos`; `substr` then takes the rest, and the next search
        // ends the loop.
        tokens.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return tokens;
}

std::string_view TrimLineEnd(std::string_view text)
{
    // If nothing else is found, `npos` + 1 wraps to 0 and the result is empty.
    return text.substr(0, text.find_last_not_of("\r\n") + 1);
}
