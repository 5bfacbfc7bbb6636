/// Pictures in memory, and what the baker does to them.
#pragma once

#include "Platform/System/Geometry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Baker
{

/// The rectangle with a margin on every side, as far as that lies within the limit.
RECT GrownWithin(const RECT& rc, int iMargin, const RECT& limit);

/// A rectangle that may begin and end inside a pixel.
struct tagAREA
{
    double fLeft = 0;
    double fTop = 0;
    double fWidth = 0;
    double fHeight = 0;
};

/// Red, green, blue, alpha.
using Pixel = std::array<uint8_t, 4>;
constexpr size_t ALPHA = 3;

/// Colours are premultiplied by their alpha, but in what `Unpremultiply` returns.
struct tagBITMAP
{
    tagBITMAP() = default;
    tagBITMAP(int iColumns, int iRows)
        : iWidth(iColumns), iHeight(iRows), pixels(static_cast<size_t>(iColumns) * iRows, Pixel{})
    {
    }

    Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * iWidth + x]; }
    const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * iWidth + x]; }
    RECT Box() const { return {0, 0, iWidth, iHeight}; }

    int iWidth = 0;
    int iHeight = 0;
    std::vector<Pixel> pixels;
};

/// The box around all that is drawn within a part of the bitmap; none when that part is empty.
std::optional<RECT> InkBox(const tagBITMAP& bitmap, const RECT& within);

/// The boxes around the drawn parts that wide, empty columns keep apart.
std::vector<RECT> InkIslands(const tagBITMAP& bitmap);

bool IsOpaque(const tagBITMAP& bitmap);

/// An area of the bitmap at a new size, each pixel the mean of what it covers. Beyond its edges the bitmap repeats
/// its outermost pixels.
tagBITMAP Resample(const tagBITMAP& bitmap, const tagAREA& area, int iWidth, int iHeight);

/// Straight colours, as the game blends them. Clear pixels take the colour of what is drawn nearby, so that
/// neither texture filtering nor JPEG compression pulls a dark fringe into the edges.
tagBITMAP Unpremultiply(const tagBITMAP& bitmap);

/// A bitmap that is opaque within `iReach` pixels of the solid parts of this one, and clear elsewhere. Gaps
/// within a row count as solid: players aim at the middle of a ring.
tagBITMAP Surroundings(const tagBITMAP& bitmap, int iReach);

} // namespace Baker
