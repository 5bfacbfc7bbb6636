/*
 * Cuts manifest and ini text into words, pairs and numbers. The pieces are views into the text
 * handed in, so that text must outlive them.
 */
#include "Game/Setup/Settings.h"

#include "Common/Core/Config/Manifest.h"
#include "Common/Core/Strings/Scanner.h"
#include "Common/Core/Strings/Strings.h"

namespace
{
constexpr size_t MAX_LIST_LENGTH = 1024;
}

std::optional<std::string_view> GetMetaLine(std::string_view name)
{
    const auto value = GetMetaValue(name);
    return value ? std::optional(TrimLineEnd(*value)) : std::nullopt;
}

std::vector<std::string_view> SplitList(std::string_view list)
{
    return SplitTokens(list.substr(0, MAX_LIST_LENGTH), ", ");
}

std::vector<std::pair<std::string_view, std::string_view>> SplitPairs(std::string_view list)
{
    const auto words = SplitList(list);
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
    // Written as `i + 1`, since `size() - 1` would wrap around for an empty list.
    for (size_t i = 0; i + 1 < words.size(); i += 2)
        pairs.emplace_back(words[i], words[i + 1]);
    return pairs;
}

int32_t ToNumber(std::string_view text)
{
    int32_t iNumber = 0;
    CScanner(text).Read(iNumber);
    return iNumber;
}
