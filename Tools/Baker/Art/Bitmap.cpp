/*
 * Resizes the baker's pictures, finds what is drawn in them and turns premultiplied colours into
 * straight ones. `Resample` works out the weights per column and per row and multiplies them,
 * which needs premultiplied input, so `Unpremultiply` belongs after it; its last step spreads
 * colour into clear pixels over ever coarser halvings. The measuring functions read alpha alone,
 * and `Surroundings` draws a solid shape out of it.
 */
#include "Tools/Baker/Art/Bitmap.h"

#include "Common/Core/Maths/Rect.h"

#include <algorithm>
#include <cmath>

namespace Baker
{
namespace
{

constexpr int ISLAND_GAP = 64;
constexpr int SOLID_ALPHA = 64;

/// One source column or row, and its share in a resampled one.
struct tagTAP
{
    int iSource;
    float fWeight;
};

/// For each of `iCount` equal parts of a span, the source pixels that it covers.
std::vector<std::vector<tagTAP>> CoverageTaps(double fStart, double fLength, int iCount, int iSourceCount)
{
    const double fStep = fLength / iCount;
    std::vector<std::vector<tagTAP>> taps(iCount);
    for (int i = 0; i < iCount; ++i)
    {
        // An area may start left of the bitmap, at a negative place, which is why the loop below
        // rounds with floor and not with a bare cast.
        const double fFrom = fStart + i * fStep;
        const double fTo = fFrom + fStep;
        // Three pixels to two: the step is 1.5, so the first part takes pixel 0 at 1 / 1.5 = 0.67
        // and half of pixel 1 at 0.33. The weights of a part add up to 1.
        for (int iSource = static_cast<int>(std::floor(fFrom)); iSource < fTo; ++iSource)
        {
            const double fCovered = std::min<double>(fTo, iSource + 1) - std::max<double>(fFrom, iSource);
            // Clamped only after the share is measured, so what lies outside counts as the
            // outermost pixel.
            taps[i].push_back({std::clamp(iSource, 0, iSourceCount - 1), static_cast<float>(fCovered / fStep)});
        }
    }
    return taps;
}

Pixel WeightedMean(const tagBITMAP& bitmap, const std::vector<tagTAP>& columns, const std::vector<tagTAP>& rows)
{
    std::array<float, 4> sum = {0.5F, 0.5F, 0.5F, 0.5F}; // The half rounds the result.
    for (const tagTAP& row : rows)
    {
        for (const tagTAP& column : columns)
        {
            const Pixel& pixel = bitmap.At(column.iSource, row.iSource);
            for (size_t c = 0; c < sum.size(); ++c)
                sum[c] += static_cast<float>(pixel[c]) * row.fWeight * column.fWeight;
        }
    }
    Pixel mean;
    std::ranges::transform(sum, mean.begin(), [](float fValue) { return static_cast<uint8_t>(fValue); });
    return mean;
}

/// Halves a bitmap of straight colours. A pixel counts by its alpha, and the largest alpha survives.
tagBITMAP HalveColors(const tagBITMAP& bitmap)
{
    // Rounded up, so an odd last column or row keeps a place; below, it is paired with itself.
    tagBITMAP half((bitmap.iWidth + 1) / 2, (bitmap.iHeight + 1) / 2);
    for (int y = 0; y < half.iHeight; ++y)
    {
        for (int x = 0; x < half.iWidth; ++x)
        {
            Pixel& mean = half.At(x, y);
            std::array<int, 4> sum = {};
            for (int i = 0; i < 4; ++i)
            {
                const Pixel& pixel =
                    bitmap.At(std::min(2 * x + i % 2, bitmap.iWidth - 1), std::min(2 * y + i / 2, bitmap.iHeight - 1));
                for (size_t c = 0; c < ALPHA; ++c)
                    sum[c] += pixel[c] * pixel[ALPHA];
                sum[ALPHA] += pixel[ALPHA];
                // A mean would round a lone alpha of 1 among three clear pixels to 0, and its
                // colour would be lost to the coarser levels.
                mean[ALPHA] = std::max(mean[ALPHA], pixel[ALPHA]);
            }
            for (size_t c = 0; c < ALPHA && sum[ALPHA] > 0; ++c)
                mean[c] = static_cast<uint8_t>(sum[c] / sum[ALPHA]);
        }
    }
    return half;
}

/// Gives every clear pixel the colour of the finest halving in which something is drawn at its place.
void BleedColors(tagBITMAP& bitmap)
{
    const auto isClear = [](const Pixel& pixel) { return pixel[ALPHA] == 0; };
    // Ends the recursion: each side halves, rounded up, down to a single pixel. A wholly clear
    // bitmap gets there too and ends up black.
    if (bitmap.pixels.size() <= 1 || std::ranges::none_of(bitmap.pixels, isClear))
        return;

    tagBITMAP half = HalveColors(bitmap);
    // The half is filled first, so that every pixel looked up below has its final colour already.
    BleedColors(half);
    for (int y = 0; y < bitmap.iHeight; ++y)
    {
        for (int x = 0; x < bitmap.iWidth; ++x)
        {
            if (isClear(bitmap.At(x, y)))
                std::copy_n(half.At(x / 2, y / 2).begin(), ALPHA, bitmap.At(x, y).begin());
        }
    }
}

void FillDisc(tagBITMAP& bitmap, int iCenterX, int iCenterY, int iRadius)
{
    const RECT box = GrownWithin({iCenterX, iCenterY, iCenterX + 1, iCenterY + 1}, iRadius, bitmap.Box());
    for (int y = box.top; y < box.bottom; ++y)
    {
        for (int x = box.left; x < box.right; ++x)
        {
            if ((x - iCenterX) * (x - iCenterX) + (y - iCenterY) * (y - iCenterY) <= iRadius * iRadius)
                bitmap.At(x, y).fill(255);
        }
    }
}

} // namespace

RECT GrownWithin(const RECT& rc, int iMargin, const RECT& limit)
{
    // A rectangle wholly outside the limit comes back with its sides swapped, and a loop over it
    // does nothing.
    return {std::max(rc.left - iMargin, limit.left), std::max(rc.top - iMargin, limit.top),
            std::min(rc.right + iMargin, limit.right), std::min(rc.bottom + iMargin, limit.bottom)};
}

std::optional<RECT> InkBox(const tagBITMAP& bitmap, const RECT& within)
{
    // Starts inside out, so the first drawn pixel sets all four sides and an empty part leaves no
    // width above 0.
    RECT ink = {within.right, within.bottom, within.left, within.top};
    for (int y = within.top; y < within.bottom; ++y)
    {
        for (int x = within.left; x < within.right; ++x)
        {
            if (bitmap.At(x, y)[ALPHA] != 0)
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), y + 1};
        }
    }
    if (ink.Width() <= 0)
        return std::nullopt;
    return ink;
}

std::vector<RECT> InkIslands(const tagBITMAP& bitmap)
{
    std::vector<RECT> islands;
    bool bOnIsland = false;
    // Looks at strips of 64 columns, and an island ends at a strip without ink. Gaps under 64
    // columns never split, gaps of 127 or more always do, and between those it depends on where
    // the strips fall.
    for (int x = 0; x < bitmap.iWidth; x += ISLAND_GAP)
    {
        const auto ink = InkBox(bitmap, {x, 0, std::min(x + ISLAND_GAP, bitmap.iWidth), bitmap.iHeight});
        if (ink && bOnIsland)
        {
            islands.back() = UnionRectInt(islands.back(), *ink);
        }
        else if (ink)
        {
            islands.push_back(*ink);
        }
        bOnIsland = ink.has_value();
    }
    return islands;
}

bool IsOpaque(const tagBITMAP& bitmap)
{
    return std::ranges::all_of(bitmap.pixels, [](const Pixel& pixel) { return pixel[ALPHA] == 255; });
}

tagBITMAP Resample(const tagBITMAP& bitmap, const tagAREA& area, int iWidth, int iHeight)
{
    const auto columns = CoverageTaps(area.fLeft, area.fWidth, iWidth, bitmap.iWidth);
    const auto rows = CoverageTaps(area.fTop, area.fHeight, iHeight, bitmap.iHeight);
    tagBITMAP result(iWidth, iHeight);
    for (int y = 0; y < iHeight; ++y)
    {
        for (int x = 0; x < iWidth; ++x)
            result.At(x, y) = WeightedMean(bitmap, columns[x], rows[y]);
    }
    return result;
}

tagBITMAP Unpremultiply(const tagBITMAP& bitmap)
{
    tagBITMAP straight = bitmap;
    for (Pixel& pixel : straight.pixels)
    {
        const int iAlpha = pixel[ALPHA];
        // Rounded to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap catches a
        // colour slightly above its alpha.
        for (size_t c = 0; c < ALPHA && iAlpha > 0 && iAlpha < 255; ++c)
            pixel[c] = static_cast<uint8_t>(std::min(255, (pixel[c] * 255 + iAlpha / 2) / iAlpha));
    }
    BleedColors(straight);
    return straight;
}

tagBITMAP Surroundings(const tagBITMAP& bitmap, int iReach)
{
    tagBITMAP surroundings(bitmap.iWidth, bitmap.iHeight);
    for (int y = 0; y < bitmap.iHeight; ++y)
    {
        int iFirst = 0;
        int iLast = bitmap.iWidth - 1;
        // Searches inwards from both ends; a row without solid pixels leaves iFirst past iLast,
        // and nothing is filled.
        while (iFirst <= iLast && bitmap.At(iFirst, y)[ALPHA] < SOLID_ALPHA)
            ++iFirst;
        while (iFirst <= iLast && bitmap.At(iLast, y)[ALPHA] < SOLID_ALPHA)
            --iLast;
        for (int x = iFirst; x <= iLast; ++x)
            FillDisc(surroundings, x, y, iReach);
    }
    return surroundings;
}

} // namespace Baker
