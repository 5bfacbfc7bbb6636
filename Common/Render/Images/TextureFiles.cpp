/*
 * Turns DDS, KTX and PVR files into a format, a shape and one view of bytes per face and mip
 * level, copying no pixels on the way. Load reads the file and hands it to Parse, which gives the
 * block to the reader, lets the subclass's ReadHeader fill the fields and stop at the first image,
 * and then calls ReadImage level by level in file order. The views in Images point into that
 * block, so they depend on the reader keeping it. An empty view is how ReadImage reports failure.
 * DecodeToRgba and PadToPowerOfTwo do make new pixels, for callers that cannot use the stored
 * ones.
 */
#include "Common/Render/Images/TextureFiles.h"

#include "Common/Core/Files/XFile.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Maths/Integer.h"
#include "Common/Render/Textures/TextureUpload.h"

#include <squish.h>

namespace
{
// 1 << 15 is 32768, the largest side whose full chain down to 1 fits in 16 levels.
constexpr uint32_t MAX_SIDE = 1 << (MAX_MIP_LEVELS - 1);

// The magic takes 4 bytes and the header proper 124. The offsets that CDdsFile::ReadHeader seeks
// to count from the magic.
constexpr size_t DDS_HEADER_SIZE = 128;
constexpr uint32_t DDS_FOURCC = 0x04;
constexpr uint32_t DDS_RGB = 0x40;
constexpr uint32_t DDS_RGBA = 0x41;
constexpr uint32_t DDS_CUBE_MAP = 0x200;

constexpr uint32_t PVR_ALPHA = 0x8000;

struct tagDXTFORMAT
{
    std::string_view fourCC;
    uint32_t dwFormat;
    int iBlockKind;
};

constexpr tagDXTFORMAT DXT_FORMATS[] = {
    {"DXT1", GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, squish::kDxt1},
    {"DXT3", GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, squish::kDxt3},
    {"DXT5", GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, squish::kDxt5},
};

/// A block of 4 × 4 texels is 8 bytes of colour, after 8 of alpha where there is any.
uint64_t BlockImageSize(uint64_t qwWidth, uint64_t qwHeight, uint32_t dwComponents)
{
    // Sides round up to whole blocks: 5 × 5 texels without alpha take 2 × 2 blocks, or 32 bytes,
    // and a 1 × 1 level still takes 8. The 64-bit operands keep the product from wrapping.
    return (qwWidth + 3) / 4 * ((qwHeight + 3) / 4) * (dwComponents == 4 ? 16 : 8);
}

float UsedFraction(uint32_t dwUsed, uint32_t dwWhole)
{
    // 300 used of 512 gives about 0.586. A zero on either side means that nothing is known of
    // padding, so the whole texture counts as used.
    return dwUsed && dwWhole ? static_cast<float>(dwUsed) / static_cast<float>(dwWhole) : 1;
}
} // namespace

bool CTextureFile::Load(std::string_view path)
{
    // Set before anything can fail, because the header readers name the file in their log
    // messages.
    szPath = path;
    CMemBlock bytes = pXFile->ReadAll(path);
    return bytes && Parse(std::move(bytes));
}

bool CTextureFile::Parse(CMemBlock bytes)
{
    // The size has to be taken before the block is moved into the reader.
    dwFileSize = static_cast<uint32_t>(bytes.Size());
    reader.Attach(std::move(bytes));
    // The shape is checked before the loops because dwFaces and dwLevels index Images, which has
    // room for 6 faces of 16 levels.
    if (!ReadHeader() || reader.Failed() || !HasValidShape())
        return false;
    for (uint32_t dwFace = 0; dwFace < dwFaces; ++dwFace)
    {
        for (uint32_t dwLevel = 0; dwLevel < dwLevels; ++dwLevel)
        {
            Images[dwFace][dwLevel] = ReadImage(LevelWidth(dwLevel), LevelHeight(dwLevel));
            if (Images[dwFace][dwLevel].empty())
                return false;
        }
    }
    return true;
}

// A cube map must have exactly six square faces, as GL demands. The limit on the longer side also
// bounds the sizes that ReadImage multiplies.
bool CTextureFile::HasValidShape() const
{
    const uint32_t dwLonger = std::max(dwWidth, dwHeight);
    return std::min(dwWidth, dwHeight) > 0 && dwLonger <= MAX_SIDE && dwLevels <= MAX_MIP_LEVELS &&
           (dwFaces <= 1 || (dwFaces == CUBE_FACES && dwWidth == dwHeight));
}

bool CTextureFile::RefuseFormat() const
{
    Log(LOG_ERROR, "%s: Unsupported texture type!", szPath.CStr());
    return false;
}

bool CDdsFile::ReadHeader()
{
    if (AsText(reader.Bytes(4)) != "DDS ")
    {
        Log(LOG_ERROR, "%s: NOT a DDS file!", szPath.CStr());
        return false;
    }
    // DDS stores the height before the width.
    reader.Seek(12);
    dwHeight = reader.U32();
    dwWidth = reader.U32();
    reader.Seek(28);
    // Files without mipmaps may give a count of 0, yet the largest level is there.
    dwLevels = std::max(reader.U32(), 1u);
    reader.Seek(112);
    dwFaces = reader.U32() & DDS_CUBE_MAP ? CUBE_FACES : 1;
    // Back to the flags of the pixel format, which lie before the cube map bits just read;
    // ReadPixelFormat reads on from here.
    reader.Seek(80);
    return !reader.Failed() && ReadPixelFormat() && reader.Seek(DDS_HEADER_SIZE);
}

bool CDdsFile::ReadPixelFormat()
{
    const uint32_t dwFlags = reader.U32();
    // The four bytes are read whether or not the flags announce a code, since the bit count and
    // the red mask follow them.
    const auto* pDxt = std::ranges::find(DXT_FORMATS, AsText(reader.Bytes(4)), &tagDXTFORMAT::fourCC);
    const uint32_t dwBits = reader.U32();
    const uint32_t dwRedMask = reader.U32();

    // A flagged code that is not in the table ends in RefuseFormat, as flags with bit 0x04 can
    // equal neither 0x40 nor 0x41. Among 32-bit images, a red mask of 0xff means that red is the
    // first byte in memory; other masks are taken as BGRA.
    if ((dwFlags & DDS_FOURCC) && pDxt != std::end(DXT_FORMATS))
    {
        dwFormat = pDxt->dwFormat;
        iBlockKind = pDxt->iBlockKind;
    }
    else if ((dwFlags == DDS_RGBA || dwFlags == DDS_RGB) && dwBits == 32)
        dwFormat = dwRedMask == 0xff ? GL_RGBA : GL_BGRA_EXT;
    else if (dwFlags == DDS_RGB && dwBits == 24)
        dwFormat = GL_RGB;
    else
        return RefuseFormat();
    // For DXT this count also sets the block size in BlockImageSize: 16 bytes for 4 components,
    // otherwise 8.
    dwComponents = FormatComponents(dwFormat);
    return true;
}

std::span<const uint8_t> CDdsFile::ReadImage(uint64_t qwWidth, uint64_t qwHeight)
{
    return reader.Bytes(iBlockKind ? BlockImageSize(qwWidth, qwHeight, dwComponents)
                                   : qwWidth * qwHeight * dwComponents);
}

CImageBuffer CDdsFile::DecodeToRgba(uint32_t dwFace, uint32_t dwLevel) const
{
    CImageBuffer image;
    // Plain GL_RGBA and GL_RGB get an empty image here, like a failed allocation.
    if ((!iBlockKind && dwFormat != GL_BGRA_EXT) || !image.Create(LevelWidth(dwLevel), LevelHeight(dwLevel), 32))
        return image;
    const auto source = Images[dwFace][dwLevel];
    const auto pixels = image.Bytes();
    if (iBlockKind)
    {
        squish::DecompressImage(pixels.data(), image.dwWidth, image.dwHeight, source.data(), iBlockKind);
        return image;
    }
    std::ranges::copy(source, pixels.begin());
    // Blue, green, red, alpha becomes red, green, blue, alpha by exchanging bytes 0 and 2 of each
    // texel.
    for (size_t i = 0; i < pixels.size(); i += 4)
        std::swap(pixels[i], pixels[i + 2]);
    return image;
}

bool CKtxFile::ReadHeader()
{
    reader.Seek(28);
    dwFormat = reader.U32();
    reader.Seek(36);
    dwWidth = reader.U32();
    dwHeight = reader.U32();
    reader.Seek(52);
    dwFaces = reader.U32();
    dwLevels = reader.U32();
    // The last header field is the length of the key and value data, which lies between the header
    // and the first image.
    reader.Skip(reader.U32());
    if (reader.Failed())
        return false;

    switch (dwFormat)
    {
    case GL_ATC_RGB_AMD:
    case GL_ETC1_RGB8_OES:
        dwComponents = 3;
        return true;
    case GL_ATC_RGBA_EXPLICIT_ALPHA_AMD:
    case GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD:
        dwComponents = 4;
        return true;
    default:
        return RefuseFormat();
    }
}

std::span<const uint8_t> CKtxFile::ReadImage(uint64_t qwWidth, uint64_t qwHeight)
{
    // GL refuses an image of any other size.
    const uint32_t dwSize = reader.U32();
    // A stored size that does not match asks for 0 bytes, and the empty view makes Parse fail. A 6
    // × 6 level with 3 components must say 32.
    return reader.Bytes(dwSize == BlockImageSize(qwWidth, qwHeight, dwComponents) ? dwSize : 0);
}

bool CPvrFile::ReadHeader()
{
    const uint32_t dwHeaderSize = reader.U32();
    dwHeight = reader.U32();
    dwWidth = reader.U32();
    // The stored count leaves out the largest level. Capping it before adding 1 keeps 0xFFFFFFFF
    // from wrapping to 0; it becomes 17, which HasValidShape refuses.
    dwLevels = std::min(reader.U32(), MAX_MIP_LEVELS) + 1;
    const uint32_t dwFlags = reader.U32();
    reader.Seek(24);
    dwBitsPerPixel = reader.U32();
    // The red and green masks hold the size of the picture before it was padded.
    fU = UsedFraction(reader.U32(), dwWidth);
    fV = UsedFraction(reader.U32(), dwHeight);
    reader.Seek(48);
    dwFaces = reader.U32();
    // The header gives its own length, so the images start there and not at a fixed offset.
    if (reader.Failed() || !reader.Seek(dwHeaderSize))
        return false;

    // Sets the smallest size that a level is stored as. Both kinds then come to 32 bytes at least:
    // 16 × 8 at 2 bits, or 8 × 8 at 4 bits.
    const auto compressed = [&](uint32_t dwOpaque, uint32_t dwWithAlpha, uint32_t dwSmallestWidth) {
        dwFormat = dwFlags & PVR_ALPHA ? dwWithAlpha : dwOpaque;
        dwComponents = dwFlags & PVR_ALPHA ? 4 : 3;
        dwMinWidth = dwSmallestWidth;
        dwMinHeight = 8;
        return true;
    };
    const auto plain = [&](uint32_t dwPlainFormat) {
        dwFormat = dwPlainFormat;
        dwComponents = FormatComponents(dwFormat);
        // Replaces the depth read from the file, which the compressed formats keep.
        dwBitsPerPixel = dwComponents * 8;
        return true;
    };
    switch (dwFlags & 0xff)
    {
    case 0x0c:
    case 0x18:
        return compressed(GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, 16);
    case 0x0d:
    case 0x19:
        return compressed(GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, 8);
    case 0x12:
        return plain(GL_RGBA);
    case 0x15:
        return plain(GL_RGB);
    default:
        return RefuseFormat();
    }
}

std::span<const uint8_t> CPvrFile::ReadImage(uint64_t qwWidth, uint64_t qwHeight)
{
    // A 4 × 4 level at 4 bits per pixel counts as 8 × 8, so 32 bytes. For plain formats the
    // minimum is 1 and changes nothing.
    return reader.Bytes(std::max<uint64_t>(qwWidth, dwMinWidth) * std::max<uint64_t>(qwHeight, dwMinHeight) *
                        dwBitsPerPixel / 8);
}

std::optional<tagPADDEDIMAGE> PadToPowerOfTwo(std::span<const uint8_t> pixels, uint32_t dwWidth, uint32_t dwHeight)
{
    tagPADDEDIMAGE padded;
    CImageBuffer& image = padded.image;
    // The image takes over the block it is given, and the caller's span is just a view, so the
    // pixels are copied first.
    CMemBlock copy = CMemBlock::CopyOf(pixels);
    if (!copy || !image.Create(dwWidth, dwHeight, 32, std::move(copy)) ||
        !image.Pad(NextPowerOfTwo(dwWidth), NextPowerOfTwo(dwHeight)))
        return std::nullopt;
    // After Pad the image has the padded sides while the parameters keep the picture's: 300 × 200
    // on 512 × 256 gives about 0.586 and 0.781.
    padded.fU = UsedFraction(dwWidth, image.dwWidth);
    padded.fV = UsedFraction(dwHeight, image.dwHeight);
    return padded;
}
