/// Reading the lists that the manifest and the game's ini files hold.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

/// A manifest value without the line break that the meta file leaves on it. Valid until the next lookup.
std::optional<std::string_view> GetMetaLine(std::string_view name);

/// The words of a list, which commas and spaces separate alike.
std::vector<std::string_view> SplitList(std::string_view list);

/// The words two at a time, without an odd last one.
std::vector<std::pair<std::string_view, std::string_view>> SplitPairs(std::string_view list);

/// The number that a text starts with; 0 when there is none.
int32_t ToNumber(std::string_view text);
