/// Decoding as libjpeg-turbo and libpng do it with their default settings.
#pragma once

#include "Platform/System/Geometry.h"

#include <cstdint>
#include <memory>
#include <span>

struct tagPIXELS
{
    tagPIXELS(uint32_t dwWidth, uint32_t dwHeight, uint32_t dwPixelBytes);

    std::span<uint8_t> Bytes() const { return {pBytes.get(), size_t{dwChannels} * size.x * size.y}; }

    POINT size;
    uint32_t dwChannels;
    std::unique_ptr<uint8_t[]> pBytes;
};

/// Grey or RGB as the file has it, or else RGBA.
tagPIXELS DecodeReferenceJpeg(std::span<const uint8_t> file, bool bRoomForAlpha = false);
/// RGB or RGBA.
tagPIXELS DecodeReferencePng(std::span<const uint8_t> file);

/// Whether its colour has half the resolution both ways.
bool IsJpeg420(std::span<const uint8_t> file);

/// The mean difference between the bytes of two pictures; infinite when their sizes differ.
double MeanDifference(std::span<const uint8_t> a, std::span<const uint8_t> b);
