/*
 * Copies and formats text into fixed buffers, cutting what does not fit.
 */
#include "Common/Core/Strings/Text.h"

#include <algorithm>
#include <cstdio>
#include <string>

size_t CopyText(std::span<char> out, std::string_view text)
{
    if (out.empty())
        return 0;
    const size_t length = std::min(text.size(), out.size() - 1);
    // `move` allows the text to lie within the output itself.
    std::char_traits<char>::move(out.data(), text.data(), length);
    out[length] = '\0';
    return length;
}

bool FormatTextV(std::span<char> out, const char* szFormat, va_list args)
{
    const int iLength = std::vsnprintf(out.data(), out.size(), szFormat, args);
    if (iLength < 0)
        CopyText(out, {});
    // `vsnprintf` returns the full length wanted, so 10 characters for a buffer of 10 means one
    // was cut.
    return iLength >= 0 && static_cast<size_t>(iLength) < out.size();
}
