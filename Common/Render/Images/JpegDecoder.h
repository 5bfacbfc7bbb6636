/// The decoder for baseline JPEG: 8-bit samples, grey or YCbCr, subsampled by powers of two. It holds one image at a
/// time, for the main thread only.
#pragma once

#include <cstdint>
#include <span>

constexpr int32_t JPEG_OK = 0;
constexpr int32_t JPEG_NOT_JPEG = 1;
constexpr int32_t JPEG_UNSUPPORTED = 2;
constexpr int32_t JPEG_OUT_OF_MEMORY = 3;
constexpr int32_t JPEG_SYNTAX_ERROR = 5;

/// Returns a `JPEG_*` code. The image stays until the next decode or `ReleaseJpeg`.
int32_t DecodeJpeg(std::span<const uint8_t> file);
void ReleaseJpeg();

uint32_t GetJpegWidth();
uint32_t GetJpegHeight();
bool IsJpegColor();
/// RGB or grey bytes, in rows without gaps; empty unless the decode succeeded.
std::span<const uint8_t> GetJpegImage();
size_t GetJpegImageSize();

class CMemBlock;

/// Hands over the block that begins with the image, and releases the rest.
CMemBlock TakeJpegImage();
