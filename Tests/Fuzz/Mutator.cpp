/// Adds one kind of change to libFuzzer's own: a number becomes an extreme one, which changes of single bytes seldom
/// arrive at.
#include "Common/Core/Strings/Strings.h"

#include <cstring>
#include <random>
#include <string>

extern "C" size_t LLVMFuzzerMutate(uint8_t* pData, size_t size, size_t maxSize);

namespace
{
constexpr const char* EXTREME_TEXTS[] = {"0",           "-1",          "65536",      "1000000", "2147483647",
                                         "-2147483648", "99999999999", "4294967295", "3e38",    "-3e38",
                                         "1e-38",       "1e99",        "inf",        "nan"};
/// The ends of the integers' ranges; then not a number, the infinities, and the largest and smallest floats.
constexpr uint32_t EXTREME_WORDS[] = {0,          1,          0xffff,     0x10000,    0x7fffffff,
                                      0x80000000, 0xffffffff, 0x7fc00000, 0x7f800000, 0xff800000,
                                      0x7f7fffff, 0xff7fffff, 0x00800000};

/// The first one from there on. False when there is none.
bool ReplaceNumber(std::string& text, size_t from, const char* szNumber)
{
    constexpr const char* NUMBER = "0123456789.-";
    const size_t digit = text.find_first_of(NUMBER, from);
    if (digit == std::string::npos)
        return false;
    const size_t first = text.find_last_not_of(NUMBER, digit) + 1;
    text.replace(first, text.find_first_not_of(NUMBER, digit) - first, szNumber);
    return true;
}
} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* pData, size_t size, size_t maxSize, unsigned seed)
{
    std::minstd_rand random(seed);
    if (size < sizeof(uint32_t) || random() % 2)
        return LLVMFuzzerMutate(pData, size, maxSize);

    std::string file(AsText({pData, size}));
    const size_t at = random() % (size - sizeof(uint32_t) + 1);
    const bool bText = !Contains(file, std::string(2, '\0'));
    if (!bText || !ReplaceNumber(file, at, EXTREME_TEXTS[random() % std::size(EXTREME_TEXTS)]))
        std::memcpy(&file[at - at % 2], &EXTREME_WORDS[random() % std::size(EXTREME_WORDS)], sizeof(uint32_t));
    return file.copy(reinterpret_cast<char*>(pData), maxSize);
}
