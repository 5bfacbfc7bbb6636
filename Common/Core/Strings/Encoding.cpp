/*
 * Converts text between encodings by way of `ConvertEncoding`, which works on bytes. `ClearedRoom`
 * zeroes each output first and holds back one unit, so the result stays terminated. The code page
 * functions take their encoding from `OSEnv`.
 */
#include "Common/Core/Strings/Encoding.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Platform/System/CodePage.h"

#include <algorithm>
#include <string>

namespace
{
constexpr std::string_view UTF8 = "UTF-8";
constexpr std::string_view UTF16 = "UTF-16LE";

/// Clears the buffer and returns all of it but the terminator's place, as bytes.
template <typename TUnit>
std::span<char> ClearedRoom(std::span<TUnit> out)
{
    std::ranges::fill(out, TUnit());
    // Ten UTF-16 units give 18 bytes of room. An empty output gives 0, where the subtraction would
    // wrap around.
    return {reinterpret_cast<char*>(out.data()), out.empty() ? 0 : out.size_bytes() - sizeof(TUnit)};
}

std::string_view ActiveEncoding()
{
    // The default is written back to `OSEnv`, so later readers see it too.
    if (OSEnv.szEncoding.Empty())
        OSEnv.szEncoding = "windows-1252";
    return OSEnv.szEncoding;
}
} // namespace

size_t Utf8ToUtf16(std::string_view text, std::span<char16_t> out)
{
    return ConvertEncoding(text, UTF8, ClearedRoom(out), UTF16) / sizeof(char16_t);
}

size_t Utf16ToUtf8(std::u16string_view text, std::span<char> out)
{
    return ConvertText({reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)}, UTF8, out, UTF16);
}

size_t ConvertText(std::string_view text, std::string_view targetEncoding, std::span<char> out,
                   std::string_view sourceEncoding)
{
    return ConvertEncoding(text, sourceEncoding, ClearedRoom(out), targetEncoding);
}

size_t CodePageToUtf8(std::string_view text, std::span<char> out)
{
    return ConvertText(text, UTF8, out, ActiveEncoding());
}

size_t Utf8ToCodePage(std::string_view text, std::span<char> out)
{
    if (out.size() < text.size() + 1)
        return CopyText(out, {});
    // A copy, so that the suffix does not end up in `OSEnv.szEncoding`.
    CText<32> szTarget = ActiveEncoding();
    szTarget.Append("//ignore");
    return ConvertText(text, szTarget, out, UTF8);
}

size_t WideStrLen(const char16_t* wszText)
{
    return wszText ? std::char_traits<char16_t>::length(wszText) : 0;
}

size_t WideToAnsi(std::u16string_view text, std::span<char> out)
{
    // The call both clears the output and gives the limit. Longer text is cut, and a unit such as
    // 0x0141 becomes 0x41, "A".
    text = text.substr(0, ClearedRoom(out).size());
    std::ranges::transform(text, out.begin(), [](char16_t unit) { return static_cast<char>(unit); });
    return text.size();
}
