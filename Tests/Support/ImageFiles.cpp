/*
 * Makes pictures in memory and turns them into the bytes of image files. Samples are packed row by
 * row without padding, so row y starts at y * width * channels, and the encoders rely on this.
 * JPEG and PNG go through their libraries into memory. The GPU formats are written field by field,
 * with image data copied as the caller ordered it.
 */
#include "Tests/Support/ImageFiles.h"

#include "Common/Core/Files/MemWriter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <png.h>

tagPICTURE MakeWaves(uint32_t dwWidth, uint32_t dwHeight, uint32_t dwChannels)
{
    tagPICTURE picture = {dwWidth, dwHeight, dwChannels};
    for (uint32_t i = 0; i < dwWidth * dwHeight; ++i)
    {
        const uint32_t x = i % dwWidth;
        const uint32_t y = i / dwWidth;
        // The two waves add at most 70 + 50 to 128, so a sample stays within 8 to 248 and the cast
        // never wraps.
        for (uint32_t c = 0; c < dwChannels; ++c)
            picture.samples.push_back(static_cast<uint8_t>(128 + 70 * std::sin(x * 0.06 + y * 0.04 + c * 2) +
                                                           50 * std::sin(x * x * 0.02 + y * y * 0.03)));
    }
    return picture;
}

tagPICTURE MakeSolid(uint32_t dwWidth, uint32_t dwHeight, const CBytes& pixel)
{
    tagPICTURE picture = {dwWidth, dwHeight, static_cast<uint32_t>(pixel.size())};
    for (uint32_t i = 0; i < dwWidth * dwHeight; ++i)
        picture.samples.insert(picture.samples.end(), pixel.begin(), pixel.end());
    return picture;
}

CBytes EncodeJpeg(const tagPICTURE& picture, const tagJPEGOPTIONS& options)
{
    jpeg_error_mgr errors;
    jpeg_compress_struct encoder{.err = jpeg_std_error(&errors)};
    jpeg_create_compress(&encoder);
    unsigned char* pFile = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &pFile, &size);
    encoder.image_width = picture.dwWidth;
    encoder.image_height = picture.dwHeight;
    encoder.input_components = static_cast<int>(picture.dwChannels);
    encoder.in_color_space = picture.dwChannels == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, 97, TRUE);
    // These must follow `jpeg_set_defaults`, which resets them. For colour it gives luma 2 x 2 and
    // chroma 1 x 1; only luma is changed here, so factors of 2 and 1 halve the chroma across but
    // not down.
    encoder.comp_info[0].h_samp_factor = options.iLumaX;
    encoder.comp_info[0].v_samp_factor = options.iLumaY;
    encoder.restart_interval = options.restartInterval;
    encoder.optimize_coding = options.bOptimize;
    if (options.bProgressive)
        jpeg_simple_progression(&encoder);

    jpeg_start_compress(&encoder, TRUE);
    for (size_t y = 0; y < picture.dwHeight; ++y)
    {
        // libjpeg's row type is not const, but compressing only reads the row.
        auto* pRow = const_cast<uint8_t*>(&picture.samples[y * picture.dwWidth * picture.dwChannels]);
        jpeg_write_scanlines(&encoder, &pRow, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    // The library may move its buffer as it grows, so the pointer and size are final only after
    // `jpeg_finish_compress`. It comes from malloc and belongs to the caller.
    CBytes file(pFile, pFile + size);
    std::free(pFile);
    return file;
}

tagPICTURE DecodeWithLibjpeg(std::span<const uint8_t> file)
{
    // The file must be a valid JPEG: the standard handler ends the process on a fatal error.
    jpeg_error_mgr errors;
    jpeg_decompress_struct decoder{.err = jpeg_std_error(&errors)};
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, file.data(), file.size());
    jpeg_read_header(&decoder, TRUE);
    jpeg_start_decompress(&decoder);
    // A pixel of zero bytes, one for each output component, gives the picture its size before the
    // rows are read into it.
    tagPICTURE picture = MakeSolid(decoder.output_width, decoder.output_height, CBytes(decoder.output_components));
    for (size_t y = 0; y < picture.dwHeight; ++y)
    {
        uint8_t* pRow = &picture.samples[y * picture.dwWidth * picture.dwChannels];
        jpeg_read_scanlines(&decoder, &pRow, 1);
    }
    jpeg_destroy_decompress(&decoder);
    return picture;
}

CBytes EncodePng(const tagPICTURE& picture, const tagPNGOPTIONS& options)
{
    // Indexed by samples a pixel, less one. `dwChannels` counts bytes, so 6 of them at a depth of
    // 16 make 6 * 8 / 16 = 3 samples, which is RGB. With a palette the table is not used.
    constexpr int TYPES[] = {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GA, PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGBA};
    CMemWriter file;
    png_structp pPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop pInfo = png_create_info_struct(pPng);
    const auto append = [](png_structp pWriter, png_bytep pData, size_t size) {
        static_cast<CMemWriter*>(png_get_io_ptr(pWriter))->Bytes({pData, size});
    };
    // The flush callback is empty rather than null, because for null libpng falls back to one that
    // takes the pointer for a FILE.
    png_set_write_fn(pPng, &file, append, [](png_structp) {});
    // Without libpng's check, indices beyond the end of the palette can be written too.
    png_set_check_for_invalid_index(pPng, 0);
    png_set_IHDR(pPng, pInfo, picture.dwWidth, picture.dwHeight, options.iDepth,
                 options.palette.empty() ? TYPES[picture.dwChannels * 8 / options.iDepth - 1] : PNG_COLOR_TYPE_PALETTE,
                 options.bInterlaced, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!options.palette.empty())
        png_set_PLTE(pPng, pInfo, reinterpret_cast<png_const_colorp>(options.palette.data()),
                     static_cast<int>(options.palette.size() / 3));
    std::vector<png_bytep> rows;
    for (size_t y = 0; y < picture.dwHeight; ++y)
        rows.push_back(const_cast<png_bytep>(&picture.samples[y * picture.dwWidth * picture.dwChannels]));
    // libpng keeps only the pointers, so `rows` and the samples must outlive `png_write_png`.
    png_set_rows(pPng, pInfo, rows.data());
    png_write_png(pPng, pInfo, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&pPng, &pInfo);
    return file.bytes;
}

// The magic and header take 128 bytes, and the data follows at once. Six faces set 0xfe00, the
// cube map bit together with the bits of all six faces; any other number writes 0.
CBytes MakeDds(const tagGPUSHAPE& shape, const tagDDSFORMAT& format, const CBytes& data)
{
    CMemWriter file;
    file.Text("DDS ", 4).U32(124).U32(0).U32(shape.dwHeight).U32(shape.dwWidth).Zeros(8).U32(shape.dwLevels).Zeros(44);
    file.U32(32).U32(format.dwFlags).Text(format.fourCC, 4).U32(format.dwBits).U32(format.dwRedMask).Zeros(16);
    return file.U32(shape.dwFaces == 6 ? 0xfe00 : 0).Zeros(12).Bytes(data).bytes;
}

// The first 28 bytes stay zero; the fields filled in start at the internal format. Every entry of
// `images` gets its own byte count in front, and no padding is added after it.
CBytes MakeKtx(const tagGPUSHAPE& shape, uint32_t dwFormat, const std::vector<CBytes>& images)
{
    CMemWriter file;
    file.Zeros(28).U32(dwFormat).U32(0).U32(shape.dwWidth).U32(shape.dwHeight).Zeros(8);
    file.U32(shape.dwFaces).U32(shape.dwLevels).U32(16).Text("key and value", 16);
    for (const CBytes& image : images)
        file.U32(static_cast<uint32_t>(image.size())).Bytes(image);
    return file.bytes;
}

// The header is 52 bytes, as its first field says. The level count leaves out the top level, so
// `dwLevels` must be at least 1. The used size goes into the two fields after the bit count.
CBytes MakePvr(const tagGPUSHAPE& shape, uint32_t dwFlags, uint32_t dwBits, const CBytes& data, uint32_t dwUsedWidth,
               uint32_t dwUsedHeight)
{
    CMemWriter file;
    file.U32(52).U32(shape.dwHeight).U32(shape.dwWidth).U32(shape.dwLevels - 1).U32(dwFlags).U32(0).U32(dwBits);
    return file.U32(dwUsedWidth).U32(dwUsedHeight).Zeros(8).Text("PVR!", 4).U32(shape.dwFaces).Bytes(data).bytes;
}
