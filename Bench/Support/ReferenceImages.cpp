/*
 * Decodes JPEG and PNG files from memory into tightly packed rows of 8-bit channels, and measures
 * how far two pictures lie apart. `CJpegReader` carries the JPEG library's state from the header
 * to the cleanup, both for a full decode and for a look at the header alone.
 */
#include "Bench/Support/ReferenceImages.h"

#include "Bench/Support/Measure.h"
#include "Platform/System/Handle.h"

#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace
{
/// A decoder that has read the file's header.
struct CJpegReader : jpeg_decompress_struct, CPinned
{
    explicit CJpegReader(std::span<const uint8_t> file) : jpeg_decompress_struct{}
    {
        Require(!file.empty(), "a JPEG file is missing");
        // The error handler must be in place before the decoder is created, since that can already
        // fail. The standard one ends the process on a fatal error, so the later calls need no
        // checks.
        err = jpeg_std_error(&errors);
        jpeg_create_decompress(this);
        jpeg_mem_src(this, file.data(), file.size());
        jpeg_read_header(this, TRUE);
    }
    // Also drops a decompression that was never finished, so no user has to finish it.
    ~CJpegReader() { jpeg_destroy_decompress(this); }

    // `err` points in here, so the object must stay where it is.
    jpeg_error_mgr errors;
};
} // namespace

tagPIXELS::tagPIXELS(uint32_t dwWidth, uint32_t dwHeight, uint32_t dwPixelBytes)
    : size{static_cast<int32_t>(dwWidth), static_cast<int32_t>(dwHeight)}, dwChannels(dwPixelBytes),
      pBytes(std::make_unique_for_overwrite<uint8_t[]>(size_t{dwWidth} * dwHeight * dwPixelBytes))
{
}

tagPIXELS DecodeReferenceJpeg(std::span<const uint8_t> file, bool bRoomForAlpha)
{
    CJpegReader reader(file);
    // Must come after the header, which sets a default, and before the start, which settles
    // `output_components`.
    if (bRoomForAlpha)
        reader.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&reader);

    tagPIXELS pixels(reader.output_width, reader.output_height, reader.output_components);
    std::vector<uint8_t*> rows(reader.output_height);
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = &pixels.pBytes[y * pixels.size.x * pixels.dwChannels];
    // A call may deliver fewer rows than asked for, so each goes on at the first missing one.
    while (reader.output_scanline < reader.output_height)
        jpeg_read_scanlines(&reader, &rows[reader.output_scanline], reader.output_height - reader.output_scanline);
    return pixels;
}

tagPIXELS DecodeReferencePng(std::span<const uint8_t> file)
{
    png_image image{.version = PNG_IMAGE_VERSION};
    Require(png_image_begin_read_from_memory(&image, file.data(), file.size()), "a PNG file is missing");
    // Set between the two reads, this makes libpng convert: palette and grey pictures come out as
    // colour.
    image.format = image.format & PNG_FORMAT_FLAG_ALPHA ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    tagPIXELS pixels(image.width, image.height, PNG_IMAGE_PIXEL_SIZE(image.format));
    Require(png_image_finish_read(&image, nullptr, pixels.pBytes.get(), 0, nullptr), "a PNG file is damaged");
    return pixels;
}

bool IsJpeg420(std::span<const uint8_t> file)
{
    const CJpegReader reader(file);
    // Luma factors of 2 by 2 over chroma's 1 by 1 pass; 2 by 1 fails the vertical test.
    return reader.num_components == 3 && reader.comp_info[0].h_samp_factor == 2 * reader.comp_info[1].h_samp_factor &&
           reader.comp_info[0].v_samp_factor == 2 * reader.comp_info[1].v_samp_factor;
}

double MeanDifference(std::span<const uint8_t> a, std::span<const uint8_t> b)
{
    if (a.size() != b.size())
        return INFINITY;
    const auto difference = [](int x, int y) { return std::abs(x - y); };
    // {10, 20} against {13, 19} gives (3 + 1) / 2 = 2.
    return std::inner_product(a.begin(), a.end(), b.begin(), 0.0, std::plus(), difference) /
           static_cast<double>(a.size());
}
