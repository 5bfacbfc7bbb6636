/// An image in main memory.
#pragma once

#include "Common/Core/Memory/Memory.h"

#include <array>
#include <string_view>

/// Colour JPEG images take their alpha from a grey one beside them, whose name ends in "_a.jpg".
extern bool bJpegAlpha;

/// Rows run from the top without gaps. A pixel is a grey byte, two bytes, RGB or RGBA. An operation that fails leaves
/// the image as it was, and a load that fails leaves it without pixels.
class CImageBuffer
{
public:
    /// Takes the given pixels, which must be enough, or allocates them without clearing.
    bool Create(uint32_t dwNewWidth, uint32_t dwNewHeight, uint32_t dwNewBpp, CMemBlock pixels = {});
    /// The size fields stay.
    void Free() { pPixels = {}; }
    void Clear();

    /// Zeros outside the image. 8 bits give (grey, 0, 0, 255), and 16 bits (second byte, first byte, 0, 255).
    std::array<uint8_t, 4> GetPixel(int32_t x, int32_t y) const;
    size_t RowSize() const { return size_t{dwWidth} * (dwBpp / 8); }
    std::span<uint8_t> Row(uint32_t y) const { return pPixels.Bytes().subspan(y * RowSize(), RowSize()); }
    std::span<uint8_t> Bytes() const { return pPixels.Bytes().first(pPixels ? dwSize : 0); }

    /// Enlarges the canvas to the right and downward, with zeros.
    bool Pad(uint32_t dwNewWidth, uint32_t dwNewHeight);
    /// Only a 32-bit image is smoothed, and comes out opaque.
    bool Resize(uint32_t dwNewWidth, uint32_t dwNewHeight, bool bSmooth);
    void FlipVertical();
    void SetOpaque();
    void ToGrey();

    /// A grey file becomes white with the grey as its alpha.
    bool LoadJpeg(std::string_view path);
    /// A grey file as 8 bits; a colour file fails.
    bool LoadJpegGrey(std::string_view path);
    /// Files of 8 bits a sample. Grey becomes the alpha of white; in a palette image the colour of the top-left pixel
    /// is transparent.
    bool LoadPng(std::string_view path);
    /// The same for an image of numbers: grey stays grey, and may have 16 bits.
    bool LoadPngValues(std::string_view path);
    /// Only a 32-bit image. The path is one on disk.
    bool SavePng(std::string_view path) const;

    uint32_t dwWidth = 0;
    uint32_t dwHeight = 0;
    uint32_t dwBpp = 0;
    uint32_t dwSize = 0;
    CMemBlock pPixels;

private:
    bool GreyToAlpha();
    void AddJpegAlpha(std::string_view path);
};
