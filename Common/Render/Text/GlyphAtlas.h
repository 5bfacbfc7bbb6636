/// The texture that a font's glyph images are packed into, along a skyline.
#pragma once

#include "Common/Render/Text/PoolVector.h"
#include "Common/Render/Textures/Texture.h"

/// The bytes of a texel.
constexpr uint32_t ATLAS_DEPTH_ALPHA = 1;
constexpr uint32_t ATLAS_DEPTH_RGB = 3;
constexpr uint32_t ATLAS_DEPTH_RGBA = 4;

/// A stretch of the skyline: the texels from row y on are free.
struct tagATLASNODE
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t iWidth = 0;

    bool operator==(const tagATLASNODE&) const = default;
};

struct tagATLASREGION
{
    int32_t x = -1;
    int32_t y = -1;
    int32_t iWidth = 0;
    int32_t iHeight = 0;

    /// False for the answer that nothing fits.
    explicit operator bool() const { return x >= 0; }
};

/// A border of one texel stays empty.
struct tagGLYPHATLAS
{
    std::span<uint8_t> Texels() const { return {pData.get(), size_t{dwWidth} * dwHeight * dwDepth}; }

    CVectorHandle<tagATLASNODE> pNodes; ///< From left to right.
    uint32_t dwWidth = 0;
    uint32_t dwHeight = 0;
    uint32_t dwDepth = 0; ///< An `ATLAS_DEPTH_*`.
    uint32_t dwUsed = 0;  ///< Texels handed out.
    CTextureHandle pTexture;
    CHandle<uint8_t, FontPoolFree> pData;
    uint32_t dwMinFilter = 0; ///< As the texture has them.
    uint32_t dwMagFilter = 0;
};

void DeleteGlyphAtlas(tagGLYPHATLAS* pAtlas);
using CGlyphAtlasHandle = CHandle<tagGLYPHATLAS, DeleteGlyphAtlas>;

/// Empty, and with its texture. Null when there is no memory, or for a size or depth that no texture can have.
CGlyphAtlasHandle CreateGlyphAtlas(uint32_t dwWidth, uint32_t dwHeight, uint32_t dwDepth);
void ClearGlyphAtlas(tagGLYPHATLAS& atlas);

/// The row on which a region would rest if it began at this node, or -1 when it does not fit there.
int32_t FitAtlasNode(const tagGLYPHATLAS& atlas, size_t index, int32_t iWidth, int32_t iHeight);
/// Joins neighbours of one height.
void MergeAtlasNodes(tagGLYPHATLAS& atlas);
/// Takes the place that leaves the skyline lowest.
tagATLASREGION GetAtlasRegion(tagGLYPHATLAS& atlas, int32_t iWidth, int32_t iHeight);
/// The stride is in bytes; 0 repeats one row.
void SetAtlasRegion(tagGLYPHATLAS& atlas, const tagATLASREGION& region, const uint8_t* pSource, int32_t iStride);

/// Sends all texels to the texture.
void UploadGlyphAtlas(tagGLYPHATLAS& atlas);
void SetAtlasFilters(tagGLYPHATLAS& atlas, uint32_t dwMinFilter, uint32_t dwMagFilter);
