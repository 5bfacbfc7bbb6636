/// Whole numbers, rounded upward to a multiple or to a power of two.
#pragma once

#include <bit>
#include <cstdint>

constexpr uint32_t DivideUp(uint32_t dwValue, uint32_t dwDivisor)
{
    return (dwValue + dwDivisor - 1) / dwDivisor;
}

constexpr uint32_t RoundUp(uint32_t dwValue, uint32_t dwMultiple)
{
    return DivideUp(dwValue, dwMultiple) * dwMultiple;
}

/// True for 0 as well.
constexpr bool IsPowerOfTwo(uint32_t n)
{
    return (n & (n - 1)) == 0;
}

/// 0 for 0, and where the result does not fit.
constexpr uint32_t NextPowerOfTwo(uint32_t n)
{
    return n == 0 || n > 0x80000000 ? 0 : std::bit_ceil(n);
}

/// At most 16.
constexpr uint32_t Log2Ceil(uint32_t n)
{
    uint32_t dwDoublings = 0;
    while (dwDoublings < 16 && 1u << dwDoublings < n)
        ++dwDoublings;
    return dwDoublings;
}
