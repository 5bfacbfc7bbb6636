/*
 * Turns an image file into a GL texture in one of two ways. A JPEG or PNG is read into a pixel
 * buffer, padded to a size the device takes and uploaded as a single level. A DDS, KTX or PVR file
 * brings its own faces and mip levels, which go up one by one. Either way a tagTEXDESC is filled
 * first, BeginLoadedTexture makes and binds the texture from it, and the images follow, because
 * the uploads go to whatever texture is bound.
 */
#include "Common/Render/Textures/TextureLoaders.h"

#include "Common/Core/Maths/Integer.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Images/TextureFiles.h"
#include "Common/Render/Textures/TextureUpload.h"

namespace
{
/// Pads to powers of two; or, where the device and the configuration allow other sizes, to multiples of `dwStep`.
uint32_t MakeTextureFromImage(CImageBuffer& image, uint32_t dwStep, tagITEXINFO* pTexture)
{
    const bool bPowerOfTwo = (IsPowerOfTwo(image.dwWidth) && IsPowerOfTwo(image.dwHeight)) || !HasCaps(RCAPS_NONPOW2) ||
                             rsCurrent.bForcePOW2;
    // With a step of 4, a width of 301 becomes 304 where other sizes are allowed, and 512 where
    // they are not.
    const auto padded = [&](uint32_t n) { return bPowerOfTwo ? NextPowerOfTwo(n) : RoundUp(n, dwStep); };

    tagTEXDESC desc;
    desc.dwFormat = image.dwBpp == 24 ? GL_RGB : GL_RGBA;
    desc.dwComponents = image.dwBpp / 8;
    desc.dwWidth = padded(image.dwWidth);
    desc.dwHeight = padded(image.dwHeight);
    // Needs the padded size already in `desc`: a 300 × 200 picture in a 512 × 256 texture gets fU
    // = 0.586 and fV = 0.781.
    SetPictureSize(desc, image.dwWidth, image.dwHeight);
    if (!image.Pad(desc.dwWidth, desc.dwHeight))
        return 0;
    // Read after Pad, so that it counts the padding too.
    desc.dwBytes = image.dwSize;

    // Only level 0 is uploaded, so the filter must be one that reads no mip levels.
    const uint32_t dwGLName = BeginLoadedTexture(pTexture, desc, GL_LINEAR, bPowerOfTwo ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    if (dwGLName)
        UploadImage(GL_TEXTURE_2D, 0, desc.dwFormat, desc.dwWidth, desc.dwHeight, image.Bytes());
    return dwGLName;
}

/// The device cannot sample the file's format, so its images are turned into RGBA first.
bool NeedsDecoding(const CDdsFile& file)
{
    // BGRA depends on what the device can do, block compression only on the `bDecodeDXT` setting.
    return file.dwFormat == GL_BGRA_EXT ? !HasCaps(RCAPS_BGRA) : file.iBlockKind != 0 && bDecodeDXT;
}

tagTEXDESC Describe(const CTextureFile& file)
{
    return {.dwFormat = file.dwFormat,
            .dwComponents = file.dwComponents,
            .bCube = file.dwFaces == CUBE_FACES,
            .dwWidth = file.dwWidth,
            .dwHeight = file.dwHeight,
            .fU = file.fU,
            .fV = file.fV,
            .dwBytes = file.dwFileSize};
}

uint32_t MakeTextureFromFile(const CTextureFile& file, const tagTEXDESC& desc, tagITEXINFO* pTexture)
{
    // GL samples black from a chain of levels that stops short of 1 × 1.
    const bool bMipmapped =
        file.dwLevels > 1 && file.LevelWidth(file.dwLevels - 1) == 1 && file.LevelHeight(file.dwLevels - 1) == 1;
    // A 256 × 256 file needs nine levels to reach 1 × 1; with fewer, the plain linear filter reads
    // level 0 alone.
    const uint32_t dwGLName = BeginLoadedTexture(pTexture, desc, bMipmapped ? rsCurrent.dwMipFilter : GL_LINEAR,
                                                 desc.bCube ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    // At low quality the largest level is skipped and file level 1 becomes GL level 0. A file with
    // one level has nothing smaller to offer, so it keeps that one.
    const uint32_t dwFirstLevel = !rsCurrent.bTexQuality && file.dwLevels > 1 ? 1 : 0;
    for (uint32_t dwFace = 0; dwGLName && dwFace < file.dwFaces; ++dwFace)
    {
        // GL numbers the six cube face targets consecutively, so the face index is simply added.
        const uint32_t dwTarget = desc.bCube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + dwFace : GL_TEXTURE_2D;
        for (uint32_t dwLevel = dwFirstLevel; dwLevel < file.dwLevels; ++dwLevel)
        {
            const auto upload = [&](std::span<const uint8_t> bytes) {
                UploadImage(dwTarget, dwLevel - dwFirstLevel, desc.dwFormat, file.LevelWidth(dwLevel),
                            file.LevelHeight(dwLevel), bytes);
            };
            // A description whose format differs from the file's is the sign that every level must
            // be decoded before upload.
            if (desc.dwFormat == file.dwFormat)
                upload(file.Images[dwFace][dwLevel]);
            else if (const CImageBuffer decoded = file.DecodeToRgba(dwFace, dwLevel); decoded.pPixels)
                upload(decoded.Bytes());
        }
    }
    return dwGLName;
}
} // namespace

uint32_t LoadJpegTexture(std::string_view path, tagITEXINFO* pTexture)
{
    CImageBuffer image;
    return image.LoadJpeg(path) ? MakeTextureFromImage(image, 4, pTexture) : 0;
}

uint32_t LoadPngTexture(std::string_view path, tagITEXINFO* pTexture)
{
    CImageBuffer image;
    return image.LoadPng(path) ? MakeTextureFromImage(image, 8, pTexture) : 0;
}

uint32_t LoadDdsTexture(std::string_view path, tagITEXINFO* pTexture)
{
    CDdsFile file;
    if (!file.Load(path))
        return 0;
    tagTEXDESC desc = Describe(file);
    // Only the description changes. The file keeps its own format, and MakeTextureFromFile decodes
    // because the two differ.
    if (NeedsDecoding(file))
        desc.dwFormat = GL_RGBA;
    if (bDecodeDXT)
        desc.dwBytes = desc.dwWidth * desc.dwHeight * desc.dwComponents;
    return MakeTextureFromFile(file, desc, pTexture);
}

uint32_t LoadKtxTexture(std::string_view path, tagITEXINFO* pTexture)
{
    CKtxFile file;
    return file.Load(path) ? MakeTextureFromFile(file, Describe(file), pTexture) : 0;
}

uint32_t LoadPvrTexture(std::string_view path, tagITEXINFO* pTexture)
{
    CPvrFile file;
    return file.Load(path) ? MakeTextureFromFile(file, Describe(file), pTexture) : 0;
}
