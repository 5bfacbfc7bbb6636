/*
 * Reads values one after another from the front of `rest`, which shrinks as they are consumed. A
 * typed read runs `BeginRead`, parses, and passes the consumed length to `EndRead`; `bFailed`
 * makes later reads return early. Words and lines are views into the scanned text, so that text
 * must outlive them.
 */
#include "Common/Core/Strings/Scanner.h"

#include "Common/Core/Strings/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{
constexpr std::string_view WHITE_SPACE = " \t\r\n\v\f";
} // namespace

CScanner& CScanner::Read(int32_t& iValue)
{
    // "-5" arrives as 4294967291, and the cast turns it back into -5.
    if (uint32_t dwValue = 0; Read(dwValue))
        iValue = static_cast<int32_t>(dwValue);
    return *this;
}

CScanner& CScanner::Read(uint32_t& dwValue)
{
    return ReadInteger(dwValue, 10);
}

CScanner& CScanner::Read(bool& bValue)
{
    if (uint32_t dwValue = 0; Read(dwValue))
        bValue = dwValue != 0;
    return *this;
}

CScanner& CScanner::Read(float& fValue)
{
    if (!BeginRead())
        return *this;
    float fRead = 0;
    // `from_chars` does not accept a leading plus, so it is stepped over; the length consumed
    // below still includes it.
    const auto result = std::from_chars(rest.data() + rest.starts_with('+'), rest.data() + rest.size(), fRead);
    if (result.ec != std::errc() || !std::isfinite(fRead))
        return EndRead(0);
    fValue = fRead;
    return EndRead(result.ptr - rest.data());
}

CScanner& CScanner::ReadHex(uint32_t& dwValue)
{
    return ReadInteger(dwValue, 16);
}

CScanner& CScanner::Read(std::string_view& word)
{
    return ReadUpTo(word, WHITE_SPACE);
}

CScanner& CScanner::ReadLine(std::string_view& line)
{
    return ReadUpTo(line, "\r\n");
}

CScanner& CScanner::Expect(std::string_view literal)
{
    bFailed = !BeginRead() || !rest.starts_with(literal);
    if (!bFailed)
        rest.remove_prefix(literal.size());
    return *this;
}

bool CScanner::BeginRead()
{
    // In blank text the search finds nothing, and the minimum then removes all that is left, which
    // counts as a failure.
    if (!bFailed)
        rest.remove_prefix(std::min(rest.find_first_not_of(WHITE_SPACE), rest.size()));
    bFailed = bFailed || rest.empty();
    return !bFailed;
}

/// Consumes a value that was stored; a length of 0 fails.
CScanner& CScanner::EndRead(size_t length)
{
    rest.remove_prefix(length);
    bFailed = length == 0;
    return *this;
}

CScanner& CScanner::ReadInteger(uint32_t& dwValue, int iBase)
{
    if (!BeginRead())
        return *this;
    const bool bNegative = rest.starts_with('-');
    // For "-0x1F" in base 16 the sign and prefix are skipped, 1F gives 31, the result is negated,
    // and all five characters are consumed.
    std::string_view digits = rest.substr(bNegative || rest.starts_with('+'));
    if (iBase == 16 && StartsWithNoCase(digits, "0x"))
        digits.remove_prefix(2);

    uint32_t dwRead = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), dwRead, iBase);
    if (result.ec != std::errc())
        return EndRead(0);
    dwValue = bNegative ? 0 - dwRead : dwRead;
    return EndRead(result.ptr - rest.data());
}

CScanner& CScanner::ReadUpTo(std::string_view& text, std::string_view stops)
{
    if (!BeginRead())
        return *this;
    // The line break or white space that ends the text stays in `rest`, for the next read to skip.
    // Without one, the remainder is taken.
    text = rest.substr(0, rest.find_first_of(stops));
    return EndRead(text.size());
}
