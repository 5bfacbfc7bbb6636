/// Picture files for the loaders to read: JPEG and PNG as libjpeg-turbo and libpng write them, and the GPU formats.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

using CBytes = std::vector<uint8_t>;

struct tagPICTURE
{
    uint32_t dwWidth = 0;
    uint32_t dwHeight = 0;
    uint32_t dwChannels = 0;
    CBytes samples;
};

/// Smooth waves that differ in every channel.
tagPICTURE MakeWaves(uint32_t dwWidth, uint32_t dwHeight, uint32_t dwChannels);
/// As many channels as the pixel has bytes.
tagPICTURE MakeSolid(uint32_t dwWidth, uint32_t dwHeight, const CBytes& pixel);

struct tagJPEGOPTIONS
{
    int iLumaX = 1; ///< Luma samples for each chroma sample.
    int iLumaY = 1;
    unsigned restartInterval = 0;
    bool bOptimize = false;
    bool bProgressive = false;
};

CBytes EncodeJpeg(const tagPICTURE& picture, const tagJPEGOPTIONS& options = {});
tagPICTURE DecodeWithLibjpeg(std::span<const uint8_t> file);

struct tagPNGOPTIONS
{
    CBytes palette; ///< RGB entries, which make the samples indices.
    int iDepth = 8;
    bool bInterlaced = false;
};

CBytes EncodePng(const tagPICTURE& picture, const tagPNGOPTIONS& options = {});

struct tagGPUSHAPE
{
    uint32_t dwWidth = 4;
    uint32_t dwHeight = 4;
    uint32_t dwLevels = 1;
    uint32_t dwFaces = 1;
};

struct tagDDSFORMAT
{
    std::string_view fourCC;
    uint32_t dwFlags = 0x04;
    uint32_t dwBits = 0;
    uint32_t dwRedMask = 0;
};

CBytes MakeDds(const tagGPUSHAPE& shape, const tagDDSFORMAT& format, const CBytes& data);
/// With 16 bytes of key-value data.
CBytes MakeKtx(const tagGPUSHAPE& shape, uint32_t dwFormat, const std::vector<CBytes>& images);
CBytes MakePvr(const tagGPUSHAPE& shape, uint32_t dwFlags, uint32_t dwBits, const CBytes& data,
               uint32_t dwUsedWidth = 0, uint32_t dwUsedHeight = 0);
