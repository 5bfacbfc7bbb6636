/// The GL steps that the texture cache and the loaders share.
#pragma once

#include "Common/Render/Device/GL.h"
#include "Common/Render/Textures/Texture.h"

constexpr bool IsCompressedFormat(uint32_t dwFormat)
{
    return dwFormat >= GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
}

/// Makes a GL texture for a loaded file and leaves it bound on unit 0, ready for its images. Returns its name, or 0
/// with the record unchanged when the device has no textures that large.
uint32_t BeginLoadedTexture(tagITEXINFO* pTexture, const tagTEXDESC& desc, uint32_t dwMinFilter, uint32_t dwWrap);

/// For the texture that is bound.
void SetSampling(uint32_t dwTarget, uint32_t dwMinFilter, uint32_t dwWrap);
/// One image of the texture that is bound, compressed or in rows without gaps.
void UploadImage(uint32_t dwTarget, uint32_t dwLevel, uint32_t dwFormat, uint32_t dwWidth, uint32_t dwHeight,
                 std::span<const uint8_t> bytes);

/// Sets the fractions of the texture that a picture of this size fills.
inline void SetPictureSize(tagTEXDESC& desc, uint32_t dwWidth, uint32_t dwHeight)
{
    desc.fU = static_cast<float>(dwWidth) / static_cast<float>(desc.dwWidth);
    desc.fV = static_cast<float>(dwHeight) / static_cast<float>(desc.dwHeight);
}

/// The smallest side that the device allows for a texture of this many texels.
uint32_t FitTextureSide(uint32_t dwSide);
/// Gives a texture that will be drawn or copied into its storage, at 16 bits a texel.
void Reserve16BitTexels(tagITEXINFO& texture);

/// Does nothing on a device without anisotropic filtering.
void SetAnisotropy(tagITEXINFO& texture, uint32_t dwLevel);
