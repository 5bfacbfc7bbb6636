/*
 * Turns coefficient blocks into picture samples in three stages that meet only in planes of bytes.
 * An inverse transform makes 8 × 8 samples of each block, first along the rows and then down the
 * columns, with a shortcut for blocks that have just the first coefficient. An enlarger doubles a
 * plane with a four-tap filter until it covers the image, and can leave the last doubling of the
 * height to be made row by row on request. The colour conversion then joins three rows of equal
 * length into RGB.
 */
#include "Common/Render/Images/JpegSamples.h"

#include <algorithm>
#include <cstring>

/// Compiles a function once more for processors with wide vectors; the loader picks the version.
#if defined(__x86_64__) && !defined(__clang__)
#define VECTORIZED [[gnu::target_clones("avx2", "default"), gnu::flatten]]
#else
#define VECTORIZED
#endif

namespace
{
/// 2048·√2·cos(kπ/16). The transform is unsigned so that the coefficients of a damaged file wrap around.
constexpr uint32_t W1 = 2841;
constexpr uint32_t W2 = 2676;
constexpr uint32_t W3 = 2408;
constexpr uint32_t W5 = 1609;
constexpr uint32_t W6 = 1108;
constexpr uint32_t W7 = 565;
/// 256 / √2.
constexpr uint32_t DIAGONAL = 181;

/// The fixed-point scales of one pass of the transform.
struct tagPASS
{
    int iProductShift; ///< What the products with the W constants lose.
    uint32_t dwBias;   ///< Rounds the results.
    int iResultShift;
    size_t laneStep; ///< Between the results of two of the eight transforms.
    size_t resultStep;
};

// A row pass scales by 2048 and drops 8 bits, so its results keep three fraction bits, which the
// column pass removes. A lone first coefficient of 80 leaves here as 640; the column pass makes
// that (640 * 256 + 8192) >> 14 = 10.
constexpr tagPASS ROW_PASS = {0, 128, 8, 8, 1};
constexpr tagPASS COLUMN_PASS = {3, 32 << 8, 14, 1, 8};

uint32_t ShiftSigned(uint32_t dwValue, int iBits)
{
    return static_cast<uint32_t>(static_cast<int32_t>(dwValue) >> iBits);
}

// With `iBits` at 0, as in the row pass, the added half is 1 << 0 >> 1 = 0 and the value passes
// unchanged.
uint32_t ShiftRounded(uint32_t dwValue, int iBits)
{
    return ShiftSigned(dwValue + (1 << iBits >> 1), iBits);
}

// T has to be signed: a negative value held in an unsigned type would come out as 255, not 0.
template <typename T>
uint8_t ClampToByte(T value)
{
    return static_cast<uint8_t>(std::min<T>(std::max<T>(value, 0), 255));
}

/// Eight Chen-Wang transforms side by side; coefficient k of each lies in row k of the input.
template <tagPASS PASS>
void TransformLanes(const int32_t* __restrict pIn, int32_t* __restrict pOut)
{
    for (size_t lane = 0; lane < 8; ++lane)
    {
        const auto c = [&](size_t k) { return static_cast<uint32_t>(pIn[k * 8 + lane]); };
        const auto scaled = [](uint32_t dwProducts) { return ShiftRounded(dwProducts, PASS.iProductShift); };
        const auto butterfly = [&](size_t k, uint32_t dwEven, uint32_t dwOdd) {
            // The row pass writes each lane as a row and the column pass writes each as a column.
            // The input lies column by column, so the samples end up row by row without a separate
            // transpose.
            int32_t* pResults = pOut + lane * PASS.laneStep;
            pResults[k * PASS.resultStep] = static_cast<int32_t>(dwEven + dwOdd) >> PASS.iResultShift;
            pResults[(7 - k) * PASS.resultStep] = static_cast<int32_t>(dwEven - dwOdd) >> PASS.iResultShift;
        };

        // The weight of coefficients 0 and 4 is 2048, hence the shift by 11. The bias goes into
        // these two terms alone, because each result contains exactly one of them and so is
        // rounded once.
        const uint32_t dwSum04 = ((c(0) + c(4)) << (11 - PASS.iProductShift)) + PASS.dwBias;
        const uint32_t dwDiff04 = ((c(0) - c(4)) << (11 - PASS.iProductShift)) + PASS.dwBias;
        const uint32_t dwSum26 = scaled(W2 * c(2) + W6 * c(6));
        const uint32_t dwDiff26 = scaled(W6 * c(2) - W2 * c(6));
        const uint32_t dwSum17 = scaled(W1 * c(1) + W7 * c(7));
        const uint32_t dwDiff17 = scaled(W7 * c(1) - W1 * c(7));
        const uint32_t dwSum35 = scaled(W3 * c(3) + W5 * c(5));
        const uint32_t dwDiff35 = scaled(W3 * c(5) - W5 * c(3));
        const uint32_t dwSums = dwSum17 - dwSum35;
        const uint32_t dwDiffs = dwDiff17 - dwDiff35;

        butterfly(0, dwSum04 + dwSum26, dwSum17 + dwSum35);
        // Results 1, 2, 5 and 6 need the odd terms turned by 45 degrees, a factor of 1/√2, here
        // 181 / 256.
        butterfly(1, dwDiff04 + dwDiff26, ShiftRounded(DIAGONAL * (dwSums + dwDiffs), 8));
        butterfly(2, dwDiff04 - dwDiff26, ShiftRounded(DIAGONAL * (dwSums - dwDiffs), 8));
        butterfly(3, dwSum04 - dwSum26, dwDiff17 + dwDiff35);
    }
}

/// The doubling filter's weights, in 128ths: of the three outputs at an end, and of the two between four samples.
using CWeights = std::array<int16_t, 4>;
// Each set of weights adds up to 128, so an even area keeps its value: four samples of 100 give
// (12800 + 64 + 3072) >> 7 = 124, less the lift of 24.
constexpr std::array<CWeights, 3> EDGE_WEIGHTS = {{{139, -11, 0, 0}, {104, 27, -3, 0}, {28, 109, -9, 0}}};
constexpr std::array<CWeights, 2> INNER_WEIGHTS = {{{-9, 111, 29, -3}, {-3, 29, 111, -9}}};

uint8_t Filter(const CWeights& weights, uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    // Lifted above zero, every sum fits 16 bits, and a vector holds twice as many.
    constexpr int LIFT = 24;
    // The lowest sum is -12 * 255 + 64 + 3072 = 76 and the highest 140 * 255 + 64 + 3072 = 38836,
    // which needs the unsigned type. Larger weights would need a new lift.
    const auto sum =
        static_cast<uint16_t>(weights[0] * a + weights[1] * b + weights[2] * c + weights[3] * d + 64 + LIFT * 128);
    return ClampToByte(static_cast<int16_t>((sum >> 7) - LIFT));
}

VECTORIZED void DoubleRow(const uint8_t* __restrict p, size_t n, uint8_t* __restrict pOut)
{
    for (size_t i = 0; i < EDGE_WEIGHTS.size(); ++i)
    {
        pOut[i] = Filter(EDGE_WEIGHTS[i], p[0], p[1], p[2], 0);
        pOut[2 * n - 1 - i] = Filter(EDGE_WEIGHTS[i], p[n - 1], p[n - 2], p[n - 3], 0);
    }
    // The ends fill three outputs each and this loop the 2n - 6 between them. For n = 4 it runs
    // once, for outputs 3 and 4; for n = 3 not at all. Below 3 the unsigned bound would wrap.
    for (size_t i = 0; i < n - 3; ++i)
    {
        pOut[2 * i + 3] = Filter(INNER_WEIGHTS[0], p[i], p[i + 1], p[i + 2], p[i + 3]);
        pOut[2 * i + 4] = Filter(INNER_WEIGHTS[1], p[i], p[i + 1], p[i + 2], p[i + 3]);
    }
}

VECTORIZED void BlendRows(CWeights weights, std::array<const uint8_t*, 4> rows, size_t count, uint8_t* __restrict pOut)
{
    for (size_t x = 0; x < count; ++x)
        pOut[x] = Filter(weights, rows[0][x], rows[1][x], rows[2][x], rows[3][x]);
}

/// Row y of the plane at twice its height.
void MakeDoubledRow(const tagJPEGPLANE& plane, size_t y, uint8_t* pOut)
{
    const auto blend = [&](const CWeights& weights, size_t a, size_t b, size_t c, size_t d) {
        BlendRows(weights, {plane.Row(a), plane.Row(b), plane.Row(c), plane.Row(d)}, plane.dwWidth, pOut);
    };
    const size_t n = plane.dwHeight;
    // An edge has three weights that count, so the fourth row is a repeat with weight 0, there
    // only to give the filter a valid row to read.
    if (y < 3)
        return blend(EDGE_WEIGHTS[y], 0, 1, 2, 2);
    if (y >= 2 * n - 3)
        return blend(EDGE_WEIGHTS[2 * n - 1 - y], n - 1, n - 2, n - 3, n - 3);
    // Two output rows share four source rows: y = 5 and y = 6 both blend rows 1 to 4, with
    // mirrored weights.
    const size_t i = (y - 3) / 2;
    blend(INNER_WEIGHTS[(y - 3) % 2], i, i + 1, i + 2, i + 3);
}

/// (value + 128) >> 8, for a value that fits 16 bits.
int16_t Round256(int iValue)
{
    return static_cast<int16_t>(static_cast<int16_t>(iValue + 128) >> 8);
}
} // namespace

// Sets only the stride and the memory; width and height stay the caller's to fill in, and the row
// size may exceed the width.
bool tagJPEGPLANE::Allocate(size_t rowSize, size_t rows)
{
    stride = rowSize;
    samples = CMemBlock::Alloc(rowSize * rows);
    return static_cast<bool>(samples);
}

VECTORIZED void InverseDct(CJpegBlock& block, uint8_t* pOut, size_t stride)
{
    CJpegBlock rows;
    CJpegBlock values;
    TransformLanes<ROW_PASS>(block.data(), rows.data());
    TransformLanes<COLUMN_PASS>(rows.data(), values.data());

    std::array<uint8_t, 64> samples;
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = ClampToByte(values[i] + 128);
    // `ReadBlock` writes just the coefficients that are coded, so whatever stayed here would leak
    // into the next block.
    for (size_t y = 0; y < 8; ++y)
    {
        std::memcpy(pOut + y * stride, &samples[y * 8], 8);
        std::memset(&block[y * 8], 0, 8 * sizeof(int32_t));
    }
}

void InverseDctFlat(CJpegBlock& block, uint8_t* pOut, size_t stride)
{
    // Gives what both passes would for a lone first coefficient: 80 becomes (640 + 32) >> 6 = 10,
    // plus 128 is 138. In 64 bits the product can't overflow.
    const uint8_t sample = ClampToByte(((int64_t{std::exchange(block[0], 0)} * 8 + 32) >> 6) + 128);
    for (size_t y = 0; y < 8; ++y)
        std::memset(pOut + y * stride, sample, 8);
}

bool CJpegEnlarger::Open(tagJPEGPLANE source, uint32_t dwWidth, uint32_t dwHeight)
{
    plane = std::move(source);
    while (plane.dwWidth < dwWidth || plane.dwHeight < dwHeight)
    {
        if (plane.dwWidth < dwWidth && !DoubleWidth())
            return false;
        if (plane.dwHeight >= dwHeight)
            continue;
        // Taken only once the width is done, since the row buffer has the final width. A 100 × 100
        // plane for a 200 × 200 image is widened to 200 × 100 and its height is then doubled in
        // `Row`.
        if (plane.dwWidth >= dwWidth && plane.dwHeight * 2 >= dwHeight)
        {
            row = CMemBlock::Alloc(plane.dwWidth);
            return static_cast<bool>(row);
        }
        if (!DoubleHeight())
            return false;
    }
    return true;
}

const uint8_t* CJpegEnlarger::Row(uint32_t y) const
{
    if (!row)
        return plane.Row(y);
    // Each call overwrites the same buffer, so two rows of one enlarger can't be used side by
    // side.
    MakeDoubledRow(plane, y, row.Data());
    return row.Data();
}

bool CJpegEnlarger::DoubleWidth()
{
    tagJPEGPLANE wide = {plane.dwWidth * 2, plane.dwHeight};
    if (!wide.Allocate(wide.dwWidth, wide.dwHeight))
        return false;
    for (size_t y = 0; y < wide.dwHeight; ++y)
        DoubleRow(plane.Row(y), plane.dwWidth, wide.Row(y));
    plane = std::move(wide);
    return true;
}

bool CJpegEnlarger::DoubleHeight()
{
    tagJPEGPLANE tall = {plane.dwWidth, plane.dwHeight * 2};
    if (!tall.Allocate(tall.dwWidth, tall.dwHeight))
        return false;
    // Each new row reads up to four old ones, so the old plane must stay whole until the last is
    // made.
    for (size_t y = 0; y < tall.dwHeight; ++y)
        MakeDoubledRow(plane, y, tall.Row(y));
    plane = std::move(tall);
    return true;
}

VECTORIZED void ConvertToRgb(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, size_t count,
                             uint8_t* __restrict pOut)
{
    // In 256ths, red takes 359 Cr, green -88 Cb - 183 Cr, and blue 454 Cb. With whole multiples of 256 set apart, the
    // rest fits 16 bits.
    for (size_t x = 0; x < count; ++x)
    {
        const auto cb = static_cast<int16_t>(pCb[x] - 128);
        const auto cr = static_cast<int16_t>(pCr[x] - 128);
        pOut[3 * x] = ClampToByte(static_cast<int16_t>(pY[x] + cr + Round256((359 - 256) * cr)));
        // The largest magnitude that `Round256` gets is here: 88 * 128 + 73 * 127 = 20535, which
        // still fits with the 128 added.
        pOut[3 * x + 1] = ClampToByte(static_cast<int16_t>(pY[x] - cr + Round256(-88 * cb + (256 - 183) * cr)));
        pOut[3 * x + 2] = ClampToByte(static_cast<int16_t>(pY[x] + 2 * cb + Round256((454 - 512) * cb)));
    }
}
