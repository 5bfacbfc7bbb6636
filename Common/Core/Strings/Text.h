/// Bounded text: the one type behind every fixed text field.
#pragma once

#include <array>
#include <cstdarg>
#include <span>
#include <string_view>

/// Has the compiler check a printf-style format. Positions count from 1, and a member function's object is 1.
#define PRINTF_FORMAT(format_position, first_argument) [[gnu::format(printf, format_position, first_argument)]]

/// Stores as much of the text as fits, terminated, and returns the characters stored. The two may overlap.
size_t CopyText(std::span<char> out, std::string_view text);

/// Like `CopyText` for a format; false when the text was cut.
PRINTF_FORMAT(2, 0) bool FormatTextV(std::span<char> out, const char* szFormat, va_list args);

/// N bytes of text, cut at N - 1 and always terminated. The operations that store return false when they cut.
template <size_t N>
class CText
{
public:
    static constexpr size_t MAX_LENGTH = N - 1;

    constexpr CText() = default;
    constexpr CText(std::string_view text) { text.copy(szText.data(), MAX_LENGTH); }
    constexpr CText(const char* szValue) : CText(std::string_view(szValue)) {}
    template <size_t M>
    constexpr CText(const CText<M>& other) : CText(other.View())
    {
    }

    PRINTF_FORMAT(1, 2) static CText Formatted(const char* szFormat, ...)
    {
        CText text;
        va_list args;
        va_start(args, szFormat);
        FormatTextV(text.szText, szFormat, args);
        va_end(args);
        return text;
    }

    bool Assign(std::string_view text) { return CopyText(szText, text) == text.size(); }
    bool Append(std::string_view text) { return CopyText(Buffer().subspan(Length()), text) == text.size(); }
    bool Append(char c) { return Append(std::string_view(&c, 1)); }

    /// The text itself may be among the arguments.
    PRINTF_FORMAT(2, 3) bool Format(const char* szFormat, ...)
    {
        va_list args;
        va_start(args, szFormat);
        const bool bWhole = FormatV(szFormat, args);
        va_end(args);
        return bWhole;
    }

    PRINTF_FORMAT(2, 0) bool FormatV(const char* szFormat, va_list args)
    {
        std::array<char, N> scratch;
        const bool bWhole = FormatTextV(scratch, szFormat, args);
        Assign(scratch.data());
        return bWhole;
    }

    void Clear() { szText[0] = '\0'; }
    void Truncate(size_t length) { szText[length < MAX_LENGTH ? length : MAX_LENGTH] = '\0'; }

    constexpr bool Empty() const { return szText[0] == '\0'; }
    constexpr size_t Length() const { return View().size(); }
    constexpr const char* CStr() const { return szText.data(); }
    constexpr std::string_view View() const { return szText.data(); }
    constexpr operator std::string_view() const { return View(); }
    constexpr bool operator==(std::string_view text) const { return View() == text; }

    /// All N bytes, for a function that stores a terminated text.
    std::span<char> Buffer() { return szText; }
    /// The characters in use, to change in place.
    std::span<char> Chars() { return Buffer().first(Length()); }

private:
    std::array<char, N> szText{};
};

constexpr size_t MAX_PATH = 260;
using CPath = CText<MAX_PATH>;
