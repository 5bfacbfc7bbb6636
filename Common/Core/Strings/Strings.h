/// Small operations on 8-bit text. Only the ASCII letters have a case here, whatever the locale.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// The ASCII control characters, DEL among them.
constexpr bool IsControl(char c)
{
    return static_cast<unsigned char>(c) < ' ' || c == '\x7F';
}

constexpr char ToLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char ToUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

/// The non-empty pieces between any of the separators.
std::vector<std::string_view> SplitTokens(std::string_view text, std::string_view separators);

/// The text without the CR and LF characters at its end.
std::string_view TrimLineEnd(std::string_view text);

inline std::span<const uint8_t> AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(std::span<const uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
