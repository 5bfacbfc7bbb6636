/// Reads numbers and words out of a text, in the C locale.
#pragma once

#include "Common/Core/Strings/Text.h"

#include <cstdint>

/// Every read skips white space first. A read that fails leaves its target alone, and so do all reads after it:
///
///     CScanner(value).Read(dwWidth).Expect("x").Read(dwHeight);
class CScanner
{
public:
    explicit CScanner(std::string_view text) : rest(text) {}

    CScanner& Read(int32_t& iValue);
    /// A negative number wraps around.
    CScanner& Read(uint32_t& dwValue);
    /// A number; any but 0 is true.
    CScanner& Read(bool& bValue);
    /// A finite number.
    CScanner& Read(float& fValue);
    /// With or without "0x".
    CScanner& ReadHex(uint32_t& dwValue);
    /// A word: everything up to the next white space.
    CScanner& Read(std::string_view& word);

    template <size_t N>
    CScanner& Read(CText<N>& szWord)
    {
        if (std::string_view word; Read(word))
            szWord.Assign(word);
        return *this;
    }

    /// Everything up to the end of the line.
    CScanner& ReadLine(std::string_view& line);
    CScanner& Expect(std::string_view literal);

    /// Values with commas between them.
    template <typename TFirst, typename... TOthers>
    CScanner& ReadList(TFirst& first, TOthers&... others)
    {
        Read(first);
        (Expect(",").Read(others), ...);
        return *this;
    }

    /// Whether everything has succeeded so far.
    explicit operator bool() const { return !bFailed; }

private:
    bool BeginRead();
    CScanner& EndRead(size_t length);
    CScanner& ReadInteger(uint32_t& dwValue, int iBase);
    CScanner& ReadUpTo(std::string_view& text, std::string_view stops);

    std::string_view rest;
    bool bFailed = false;
};
