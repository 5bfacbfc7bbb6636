/// Points and rectangles in whole pixels.
#pragma once

#include <cstdint>

struct POINT
{
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const POINT&) const = default;
};

/// The right and bottom edges lie outside.
struct RECT
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    bool operator==(const RECT&) const = default;
};
