/// Conversions between the language's code page, UTF-8 and UTF-16.
///
/// Each clears its output, leaves it terminated and returns the units written. It stops at invalid input, keeping
/// what it has converted so far.
#pragma once

#include <span>
#include <string_view>

size_t Utf8ToUtf16(std::string_view text, std::span<char16_t> out);
size_t Utf16ToUtf8(std::u16string_view text, std::span<char> out);
size_t ConvertText(std::string_view text, std::string_view targetEncoding, std::span<char> out,
                   std::string_view sourceEncoding);

/// From `OSEnv.szEncoding`. What the output cannot hold is left off after the last whole character.
size_t CodePageToUtf8(std::string_view text, std::span<char> out);
/// To `OSEnv.szEncoding`, dropping what that cannot hold. Converts nothing unless the output holds the whole text.
size_t Utf8ToCodePage(std::string_view text, std::span<char> out);

/// At most that many bytes of the text, ending between two characters.
constexpr std::string_view CutUtf8(std::string_view text, size_t maxBytes)
{
    while (maxBytes > 0 && maxBytes < text.size() && (text[maxBytes] & 0xc0) == 0x80)
        --maxBytes;
    return text.substr(0, maxBytes);
}

size_t WideStrLen(const char16_t* wszText);
/// Keeps the low byte of each unit.
size_t WideToAnsi(std::u16string_view text, std::span<char> out);
