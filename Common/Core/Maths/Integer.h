/// Whole numbers, rounded upward.
#pragma once

#include <cstdint>

constexpr uint32_t DivideUp(uint32_t dwValue, uint32_t dwDivisor)
{
    return (dwValue + dwDivisor - 1) / dwDivisor;
}

constexpr uint32_t RoundUp(uint32_t dwValue, uint32_t dwMultiple)
{
    return DivideUp(dwValue, dwMultiple) * dwMultiple;
}
