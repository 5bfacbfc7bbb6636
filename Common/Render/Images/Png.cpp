/// The PNG side of `CImageBuffer`. libpng reports an error by a long jump, so the functions that set its target own
/// nothing that has a destructor.
#include "Common/Core/Files/MemReader.h"
#include "Common/Core/Files/XFile.h"
#include "Common/Render/Images/ImageBuffer.h"

#include <png.h>

#include <algorithm>
#include <vector>

namespace
{
/// Deflate shrinks nothing by more than this, which bounds the image that a file of some size can hold.
constexpr uint64_t MAX_DEFLATE_RATIO = 1032;

// libpng requires that an error handler never return. The jump lands in `TryRead` or `TryWrite`,
// whose `setjmp` then gives 1, and they return false; the message is dropped.
[[noreturn]] void OnPngError(png_structp pPng, png_const_charp)
{
    png_longjmp(pPng, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void ReadPngBytes(png_structp pPng, png_bytep pOut, size_t size)
{
    if (!static_cast<CMemReader*>(png_get_io_ptr(pPng))->Read({pOut, size}))
        png_error(pPng, "short read");
}

void WritePngBytes(png_structp pPng, png_bytep pData, size_t size)
{
    auto& file = *static_cast<std::vector<uint8_t>*>(png_get_io_ptr(pPng));
    file.insert(file.end(), pData, pData + size);
}

void ReadStoredPixels(png_structp pPng, png_infop pInfo, size_t fileSize, CImageBuffer& image)
{
    png_read_info(pPng, pInfo);
    const uint32_t dwHeight = png_get_image_height(pPng, pInfo);
    const uint32_t dwDepth = png_get_bit_depth(pPng, pInfo);
    const int iKind = png_get_color_type(pPng, pInfo);
    // What passes is 8-bit grey, palette, RGB or RGBA, and 16-bit grey. Palettes with smaller
    // indices are refused, so an index is always a whole byte.
    if ((dwDepth != 8 && (dwDepth != 16 || iKind != PNG_COLOR_TYPE_GRAY)) || iKind == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_error(pPng, "unsupported format");
    // This has to come before the update of the info, which fixes the row layout.
    const int iPasses = png_set_interlace_handling(pPng);
    png_read_update_info(pPng, pInfo);
    // The test runs before `Create`, so a tiny file that claims a huge size allocates no pixels. A
    // file of 1000 bytes may hold 1032000 bytes of rows; 1024 × 1024 RGBA would need 4194304 and
    // is refused.
    if (png_get_rowbytes(pPng, pInfo) * dwHeight > fileSize * MAX_DEFLATE_RATIO ||
        !image.Create(png_get_image_width(pPng, pInfo), dwHeight, png_get_channels(pPng, pInfo) * dwDepth))
        png_error(pPng, "too large");
    // An interlaced image takes seven passes, each adding its pixels to what the rows already
    // hold, so the same rows must be passed again.
    for (int iPass = 0; iPass < iPasses; ++iPass)
    {
        for (uint32_t y = 0; y < dwHeight; ++y)
            png_read_row(pPng, image.Row(y).data(), nullptr);
    }
}

bool TryRead(png_structp pPng, png_infop pInfo, CMemReader& reader, CImageBuffer& image)
{
    // The jump is valid only while this function is running, so all the reading happens below it.
    // After a failure the image may be partly filled, and the caller drops it.
    if (setjmp(png_jmpbuf(pPng)))
        return false;
    png_set_read_fn(pPng, &reader, ReadPngBytes);
    ReadStoredPixels(pPng, pInfo, reader.Remaining(), image);
    return true;
}

bool TryWrite(png_structp pPng, png_infop pInfo, const CImageBuffer& image, std::vector<uint8_t>& file)
{
    if (setjmp(png_jmpbuf(pPng)))
        return false;
    // The empty flush is needed: given null, libpng would use its own, which takes the pointer to
    // the vector for a `FILE`.
    png_set_write_fn(pPng, &file, WritePngBytes, [](png_structp) {});
    png_set_IHDR(pPng, pInfo, image.dwWidth, image.dwHeight, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(pPng, pInfo);
    for (uint32_t y = 0; y < image.dwHeight; ++y)
        png_write_row(pPng, image.Row(y).data());
    png_write_end(pPng, nullptr);
    return true;
}

/// The first pixel's colour is the transparent one, whichever entries have it.
bool ApplyPalette(const CImageBuffer& indices, std::span<const png_color> palette, CImageBuffer& image)
{
    // One check of the highest index covers the lookups below: with 16 colours, an index of 16
    // fails here. The maximum needs at least one pixel, which holds because libpng rejects a width
    // or height of 0.
    if (std::ranges::max(indices.Bytes()) >= palette.size() || !image.Create(indices.dwWidth, indices.dwHeight, 32))
        return false;
    const png_color key = palette[indices.Bytes().front()];
    uint8_t* pOut = image.pPixels.Data();
    for (const uint8_t index : indices.Bytes())
    {
        const png_color color = palette[index];
        *pOut++ = color.red;
        *pOut++ = color.green;
        *pOut++ = color.blue;
        *pOut++ = color.red == key.red && color.green == key.green && color.blue == key.blue ? 0 : 255;
    }
    return true;
}
} // namespace

bool CImageBuffer::LoadPng(std::string_view path)
{
    // Images of 24 and 32 bits pass as they are, 8-bit grey must go through `GreyToAlpha`, and
    // 16-bit grey is refused after loading.
    if (LoadPngValues(path) && dwBpp != 16 && (dwBpp != 8 || GreyToAlpha()))
        return true;
    Free();
    return false;
}

bool CImageBuffer::LoadPngValues(std::string_view path)
{
    Free();
    CMemReader reader(pXFile->ReadAll(path));
    if (reader.Remaining() == 0)
        return false;

    png_structp pPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    png_infop pInfo = png_create_info_struct(pPng);
    const CScopeExit destroy([&] { png_destroy_read_struct(&pPng, &pInfo, nullptr); });
    CImageBuffer stored;
    // libpng returns a null info for a null main struct, so this one test covers both allocations.
    if (!pInfo || !TryRead(pPng, pInfo, reader, stored))
        return false;

    if (png_get_color_type(pPng, pInfo) == PNG_COLOR_TYPE_PALETTE)
    {
        png_colorp pPalette = nullptr;
        int iColors = 0;
        png_get_PLTE(pPng, pInfo, &pPalette, &iColors);
        // The palette still belongs to `pInfo`, so it has to be used up before `destroy` runs at
        // the return.
        return ApplyPalette(stored, {pPalette, static_cast<size_t>(iColors)}, *this);
    }
    *this = std::move(stored);
    return true;
}

bool CImageBuffer::SavePng(std::string_view path) const
{
    if (!pPixels || dwBpp != 32)
        return false;
    png_structp pPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    png_infop pInfo = png_create_info_struct(pPng);
    const CScopeExit destroy([&] { png_destroy_write_struct(&pPng, &pInfo); });
    std::vector<uint8_t> file;
    // The file is encoded in memory first, so a failed encoding never reaches the path.
    return pInfo && TryWrite(pPng, pInfo, *this, file) && CXFile::WriteBuffer(path, file);
}
