/*
 * Encodes bitmaps as PNG or JPEG in memory and picks the format for a texture. Both compressors
 * take the size from a bitmap and the samples from a separate buffer, so the same routines serve
 * whole RGBA pixels and a one-byte alpha plane. Colours are unpremultiplied first, since the files
 * hold straight alpha.
 */
#include "Tools/Baker/Art/ImageFiles.h"

#include "Platform/System/Handle.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <png.h>

namespace Baker
{
namespace
{

// The limit itself still gives a PNG: 600 by 500 stays one file, while 1136 by 640, at 727,040
// pixels, becomes a JPEG.
constexpr size_t MOST_PNG_PIXELS = 300'000;
constexpr int JPEG_COLOR_QUALITY = 90;
constexpr int JPEG_ALPHA_QUALITY = 97; ///< Lower, and the ringing shows as specks around a cut-out.

std::vector<uint8_t> AlphaPlane(const tagBITMAP& bitmap)
{
    std::vector<uint8_t> plane(bitmap.pixels.size());
    std::ranges::transform(bitmap.pixels, plane.begin(), [](const Pixel& pixel) { return pixel[ALPHA]; });
    return plane;
}

std::string CompressPng(const tagBITMAP& size, png_uint_32 dwFormat, const void* pSamples)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = size.iWidth;
    image.height = size.iHeight;
    image.format = dwFormat;

    png_alloc_size_t length = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string file(length, '\0');
    // The length goes in as the worst-case size and comes back as the size written, which is why
    // the string is cut afterwards. The stride of 0 tells libpng that the rows follow each other
    // without padding.
    png_image_write_to_memory(&image, file.data(), &length, 0, pSamples, 0, nullptr);
    file.resize(length);
    return file;
}

/// Baseline, the one kind that the engine decodes. Colour samples are whole pixels, of which the alpha is left out.
std::string CompressJpeg(const tagBITMAP& size, bool bColor, uint8_t* pSamples)
{
    jpeg_error_mgr errors = {};
    jpeg_compress_struct jpeg = {};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);

    unsigned char* pFile = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&jpeg, &pFile, &length);
    jpeg.image_width = size.iWidth;
    jpeg.image_height = size.iHeight;
    jpeg.input_components = bColor ? sizeof(Pixel) : 1;
    jpeg.in_color_space = bColor ? JCS_EXT_RGBX : JCS_GRAYSCALE;
    // The defaults depend on in_color_space and reset the quality, so this call has to stand
    // between the two.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, bColor ? JPEG_COLOR_QUALITY : JPEG_ALPHA_QUALITY, TRUE);
    jpeg.optimize_coding = TRUE;

    jpeg_start_compress(&jpeg, TRUE);
    const size_t stride = static_cast<size_t>(size.iWidth) * jpeg.input_components;
    for (JSAMPROW pRow = pSamples; jpeg.next_scanline < jpeg.image_height; pRow += stride)
        jpeg_write_scanlines(&jpeg, &pRow, 1);
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);

    // The library allocated this buffer with malloc and leaves it to the caller. The handle frees
    // it only after the returned string has copied the bytes.
    const CHandle<unsigned char, std::free> file(pFile);
    return {pFile, pFile + length};
}

} // namespace

void AddTexture(CBakery& bakery, const std::string& name, const tagBITMAP& bitmap)
{
    if (bitmap.pixels.size() <= MOST_PNG_PIXELS)
    {
        bakery.Add(name + ".png", EncodePng(bitmap));
        return;
    }
    tagBITMAP straight = Unpremultiply(bitmap);
    bakery.Add(name + ".jpg", CompressJpeg(bitmap, true, reinterpret_cast<uint8_t*>(straight.pixels.data())));
    if (!IsOpaque(bitmap))
        bakery.Add(name + "_a.jpg", EncodeAlphaJpeg(bitmap));
}

std::string EncodePng(const tagBITMAP& bitmap)
{
    return CompressPng(bitmap, PNG_FORMAT_RGBA, Unpremultiply(bitmap).pixels.data());
}

std::string EncodeAlphaPng(const tagBITMAP& bitmap)
{
    return CompressPng(bitmap, PNG_FORMAT_GRAY, AlphaPlane(bitmap).data());
}

std::string EncodeAlphaJpeg(const tagBITMAP& bitmap)
{
    return CompressJpeg(bitmap, false, AlphaPlane(bitmap).data());
}

} // namespace Baker
