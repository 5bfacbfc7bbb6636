/*
 * Holds pixels in main memory, and loads, resizes and converts them. Operations that change the
 * size or format build a second image and move it over this one once it is complete, so Create is
 * the one place that checks sizes and sets the fields. JPEG files go through the shared state of
 * the decoder, from which DecodeJpegFile takes the pixels before LoadJpeg adds alpha from grey or
 * from a second file.
 */
#include "Common/Render/Images/ImageBuffer.h"

#include "Common/Core/Files/Path.h"
#include "Common/Core/Files/XFile.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Render/Images/JpegDecoder.h"

#include <algorithm>

bool bJpegAlpha = false;

namespace
{
// Works for each pixel size, since it copies whole pixels. The column is divided down before it is
// multiplied by the pixel size, which keeps the offset on a pixel's first byte: from 2 to 4
// columns of 3 bytes, x = 3 gives 3 * 2 / 4 = 1, byte 3.
void ResizeNearest(const CImageBuffer& source, const CImageBuffer& target)
{
    const size_t pixelSize = source.dwBpp / 8;
    for (uint32_t y = 0; y < target.dwHeight; ++y)
    {
        const auto from = source.Row(static_cast<uint32_t>(uint64_t{y} * source.dwHeight / target.dwHeight));
        uint8_t* pOut = target.Row(y).data();
        for (uint64_t x = 0; x < target.dwWidth; ++x)
            pOut = std::copy_n(&from[x * source.dwWidth / target.dwWidth * pixelSize], pixelSize, pOut);
    }
}

/// The two source samples around a target sample, and how far it lies toward the second.
struct tagBETWEEN
{
    // From 4 samples to 8, index 5 lies at 5 * 3 / 8 = 1.875: between samples 1 and 2, 0.875 of
    // the way. A single source sample serves as both neighbours with fraction 0. The target count
    // must not be zero, which Create has made sure of.
    tagBETWEEN(uint32_t dwIndex, uint32_t dwSourceCount, uint32_t dwTargetCount)
    {
        const float fPosition =
            static_cast<float>(dwIndex) * static_cast<float>(dwSourceCount - 1) / static_cast<float>(dwTargetCount);
        dwFirst = std::min(static_cast<uint32_t>(fPosition), dwSourceCount - 1);
        dwSecond = std::min(dwFirst + 1, dwSourceCount - 1);
        fFraction = fPosition - static_cast<float>(dwFirst);
    }

    uint32_t dwFirst;
    uint32_t dwSecond;
    float fFraction;
};

// Both images must have 4 bytes a pixel. Source alpha is not read; the result is opaque.
void ResizeBilinear(const CImageBuffer& source, const CImageBuffer& target)
{
    for (uint32_t y = 0; y < target.dwHeight; ++y)
    {
        const tagBETWEEN rows(y, source.dwHeight, target.dwHeight);
        const auto upper = source.Row(rows.dwFirst);
        const auto lower = source.Row(rows.dwSecond);
        uint8_t* pOut = target.Row(y).data();
        for (uint32_t x = 0; x < target.dwWidth; ++x)
        {
            const tagBETWEEN columns(x, source.dwWidth, target.dwWidth);
            for (uint32_t dwChannel = 0; dwChannel < 3; ++dwChannel)
            {
                const size_t left = columns.dwFirst * 4 + dwChannel;
                const size_t right = columns.dwSecond * 4 + dwChannel;
                *pOut++ = static_cast<uint8_t>(
                    BilinearF(upper[left], upper[right], lower[left], lower[right], columns.fFraction, rows.fFraction));
            }
            *pOut++ = 255;
        }
    }
}

/// The file as it is stored: 8 bits of grey or 24 of colour.
bool DecodeJpegFile(CImageBuffer& image, std::string_view path)
{
    // The old pixels go first, so a failed load leaves none behind.
    image.Free();
    const CScopeExit release(ReleaseJpeg);
    if (DecodeJpeg(pXFile->ReadAll(path).Bytes()) != JPEG_OK)
        return false;
    // The size must be read before TakeJpegImage, which resets the decoder and with it these
    // values.
    const uint32_t dwWidth = GetJpegWidth();
    const uint32_t dwHeight = GetJpegHeight();
    const uint32_t dwBpp = IsJpegColor() ? 24 : 8;
    return image.Create(dwWidth, dwHeight, dwBpp, TakeJpegImage());
}
} // namespace

bool CImageBuffer::Create(uint32_t dwNewWidth, uint32_t dwNewHeight, uint32_t dwNewBpp, CMemBlock pixels)
{
    const uint64_t qwCount = uint64_t{dwNewWidth} * dwNewHeight;
    const uint32_t dwPixelSize = dwNewBpp / 8;
    // Fewer than 8 bits give a pixel size of 0. The last test divides instead of multiplying and
    // keeps dwSize within 32 bits: 65536 by 65536 pixels of 4 bytes are refused.
    if (qwCount == 0 || dwPixelSize == 0 || qwCount > UINT32_MAX / dwPixelSize)
        return false;
    const auto dwNewSize = static_cast<uint32_t>(qwCount * dwPixelSize);
    if (!pixels)
        pixels = CMemBlock::Alloc(dwNewSize);
    // This catches a failed allocation as well as a given block that is too short. No field has
    // changed yet, so the image is still what it was.
    if (pixels.Size() < dwNewSize)
        return false;

    dwWidth = dwNewWidth;
    dwHeight = dwNewHeight;
    dwBpp = dwNewBpp;
    dwSize = dwNewSize;
    pPixels = std::move(pixels);
    return true;
}

void CImageBuffer::Clear()
{
    std::ranges::fill(Bytes(), 0);
}

std::array<uint8_t, 4> CImageBuffer::GetPixel(int32_t x, int32_t y) const
{
    if (!pPixels || x < 0 || y < 0 || static_cast<uint32_t>(x) >= dwWidth || static_cast<uint32_t>(y) >= dwHeight)
        return {};
    const uint8_t* p = &Row(y)[size_t{dwBpp / 8} * x];
    switch (dwBpp)
    {
    case 8:
        return {p[0], 0, 0, 255};
    case 16:
        return {p[1], p[0], 0, 255};
    case 24:
        return {p[0], p[1], p[2], 255};
    case 32:
        return {p[0], p[1], p[2], p[3]};
    default:
        return {};
    }
}

bool CImageBuffer::Pad(uint32_t dwNewWidth, uint32_t dwNewHeight)
{
    if (!pPixels || dwNewWidth < dwWidth || dwNewHeight < dwHeight)
        return false;
    if (dwNewWidth == dwWidth && dwNewHeight == dwHeight)
        return true;
    CImageBuffer padded;
    if (!padded.Create(dwNewWidth, dwNewHeight, dwBpp))
        return false;
    // Create does not clear what it allocates, and the copy below leaves the added area untouched.
    padded.Clear();
    for (uint32_t y = 0; y < dwHeight; ++y)
        std::ranges::copy(Row(y), padded.Row(y).begin());
    *this = std::move(padded);
    return true;
}

bool CImageBuffer::Resize(uint32_t dwNewWidth, uint32_t dwNewHeight, bool bSmooth)
{
    CImageBuffer resized;
    if (!pPixels || !resized.Create(dwNewWidth, dwNewHeight, dwBpp))
        return false;
    if (bSmooth && dwBpp == 32)
        ResizeBilinear(*this, resized);
    else
        ResizeNearest(*this, resized);
    *this = std::move(resized);
    return true;
}

void CImageBuffer::FlipVertical()
{
    // The middle row of an odd height stays: with 5 rows, 0 swaps with 4 and 1 with 3.
    for (uint32_t y = 0; pPixels && y < dwHeight / 2; ++y)
        std::ranges::swap_ranges(Row(y), Row(dwHeight - 1 - y));
}

void CImageBuffer::SetOpaque()
{
    const auto bytes = Bytes();
    for (size_t i = 3; dwBpp == 32 && i < bytes.size(); i += 4)
        bytes[i] = 255;
}

void CImageBuffer::ToGrey()
{
    // The weights add up to 1000, so white stays 255. (200, 100, 50) becomes 124200 / 1000 = 124
    // in all three bytes, and a fourth byte keeps its alpha.
    const auto bytes = Bytes();
    for (size_t i = 0; dwBpp >= 24 && i < bytes.size(); i += dwBpp / 8)
        std::fill_n(&bytes[i], 3, (299 * bytes[i] + 587 * bytes[i + 1] + 114 * bytes[i + 2]) / 1000);
}

bool CImageBuffer::GreyToAlpha()
{
    // The grey pixels leave this image before Create fills it anew. If that fails they are freed
    // with the local, and the image has none, as after other failed loads.
    const CImageBuffer grey = std::move(*this);
    if (!Create(grey.dwWidth, grey.dwHeight, 32))
        return false;
    uint8_t* pOut = pPixels.Data();
    for (const uint8_t alpha : grey.Bytes())
    {
        pOut = std::fill_n(pOut, 3, 255);
        *pOut++ = alpha;
    }
    return true;
}

bool CImageBuffer::LoadJpeg(std::string_view path)
{
    if (!DecodeJpegFile(*this, path))
        return false;
    if (dwBpp == 8)
        return GreyToAlpha();
    // The alpha file is optional: without a usable one the image stays at 24 bits and the load
    // still succeeds.
    if (bJpegAlpha)
        AddJpegAlpha(JoinPath(WithoutExtension(path), "_a.jpg"));
    return true;
}

bool CImageBuffer::LoadJpegGrey(std::string_view path)
{
    if (DecodeJpegFile(*this, path) && dwBpp == 8)
        return true;
    // A colour file decodes without error, so its pixels have to be dropped here.
    Free();
    return false;
}

void CImageBuffer::AddJpegAlpha(std::string_view path)
{
    CImageBuffer mask;
    CImageBuffer merged;
    if (!mask.LoadJpegGrey(path) || mask.dwWidth != dwWidth || mask.dwHeight != dwHeight ||
        !merged.Create(dwWidth, dwHeight, 32))
        return;
    // Equal sizes and rows without gaps let one pass over the mask walk all three images in step.
    const uint8_t* pColor = pPixels.Data();
    uint8_t* pOut = merged.pPixels.Data();
    for (const uint8_t alpha : mask.Bytes())
    {
        *pOut++ = *pColor++;
        *pOut++ = *pColor++;
        *pOut++ = *pColor++;
        *pOut++ = alpha;
    }
    *this = std::move(merged);
}
