/// The JPEG decoder's arithmetic: from coefficients to samples, and from planes of samples to RGB. It is all integer,
/// so every machine gets the same picture, and it is laid out for the compiler to vectorise.
#pragma once

#include "Common/Render/Images/JpegEntropy.h"

/// The samples of one component.
struct tagJPEGPLANE
{
    /// False when there is no memory.
    bool Allocate(size_t rowSize, size_t rows);
    uint8_t* Row(size_t y) const { return samples.Data() + y * stride; }

    uint32_t dwWidth = 0;
    uint32_t dwHeight = 0;
    size_t stride = 0;
    CMemBlock samples;
};

/// Both write 8 × 8 samples and leave the block all zeros.
void InverseDct(CJpegBlock& block, uint8_t* pOut, size_t stride);
void InverseDctFlat(CJpegBlock& block, uint8_t* pOut, size_t stride);

/// Hands out a plane's rows at the image's size, which it reaches by doubling. A side that doubles has at least three
/// samples.
class CJpegEnlarger
{
public:
    /// False when there is no memory.
    bool Open(tagJPEGPLANE source, uint32_t dwWidth, uint32_t dwHeight);
    /// Valid until the next call.
    const uint8_t* Row(uint32_t y) const;

private:
    bool DoubleWidth();
    bool DoubleHeight();

    tagJPEGPLANE plane;
    CMemBlock row; ///< When there is one, the last doubling of the height happens here, a row at a time.
};

void ConvertToRgb(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, size_t count, uint8_t* pOut);
