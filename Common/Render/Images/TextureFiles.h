/// The files that hold textures as a GPU takes them. Reading one makes no GL call.
#pragma once

#include "Common/Core/Files/MemReader.h"
#include "Common/Render/Images/ImageBuffer.h"

#include <algorithm>
#include <optional>

constexpr uint32_t CUBE_FACES = 6;
constexpr uint32_t MAX_MIP_LEVELS = 16;

/// A header, then the images face by face, each face from its largest level down.
class CTextureFile : CPinned
{
public:
    virtual ~CTextureFile() = default;

    /// False for a file that is missing, cut off, or not of a supported kind.
    bool Load(std::string_view path);
    bool Parse(CMemBlock bytes);

    uint32_t LevelWidth(uint32_t dwLevel) const { return std::max(dwWidth >> dwLevel, 1u); }
    uint32_t LevelHeight(uint32_t dwLevel) const { return std::max(dwHeight >> dwLevel, 1u); }
    /// Without pixels for a format that the CPU cannot decode.
    virtual CImageBuffer DecodeToRgba(uint32_t /*dwFace*/, uint32_t /*dwLevel*/) const { return {}; }

    CPath szPath;
    uint32_t dwFileSize = 0;
    uint32_t dwFormat = 0; ///< GL's name for it.
    uint32_t dwComponents = 0;
    uint32_t dwFaces = 0;
    uint32_t dwLevels = 0;
    uint32_t dwWidth = 0;
    uint32_t dwHeight = 0;
    float fU = 1;
    float fV = 1;
    /// Views of the file's bytes, by face and level.
    std::array<std::array<std::span<const uint8_t>, MAX_MIP_LEVELS>, CUBE_FACES> Images;

protected:
    /// Leaves the reader at the first image.
    virtual bool ReadHeader() = 0;
    /// Empty on failure.
    virtual std::span<const uint8_t> ReadImage(uint64_t qwWidth, uint64_t qwHeight) = 0;
    /// Logs it, and returns false.
    bool RefuseFormat() const;

    CMemReader reader;

private:
    bool HasValidShape() const;
};

/// DXT1, DXT3, DXT5, and 24 or 32 bits uncompressed.
class CDdsFile final : public CTextureFile
{
public:
    CImageBuffer DecodeToRgba(uint32_t dwFace, uint32_t dwLevel) const override;

    int iBlockKind = 0; ///< libsquish's name for the DXT format; 0 when uncompressed.

private:
    bool ReadHeader() override;
    bool ReadPixelFormat();
    std::span<const uint8_t> ReadImage(uint64_t qwWidth, uint64_t qwHeight) override;
};

/// ATC and ETC1, behind a KTX header. Unlike in KTX proper, the faces come one after the other, without padding.
class CKtxFile final : public CTextureFile
{
    bool ReadHeader() override;
    std::span<const uint8_t> ReadImage(uint64_t qwWidth, uint64_t qwHeight) override;
};

/// PVRTC and uncompressed images, in version 2 of the layout.
class CPvrFile final : public CTextureFile
{
    bool ReadHeader() override;
    std::span<const uint8_t> ReadImage(uint64_t qwWidth, uint64_t qwHeight) override;

    uint32_t dwBitsPerPixel = 0;
    uint32_t dwMinWidth = 1; ///< A smaller level takes as many bytes as one of this size.
    uint32_t dwMinHeight = 1;
};

struct tagPADDEDIMAGE
{
    CImageBuffer image;
    float fU = 1; ///< The part of the width that the picture fills.
    float fV = 1;
};

/// A copy of 32-bit pixels on a canvas whose sides are powers of two.
std::optional<tagPADDEDIMAGE> PadToPowerOfTwo(std::span<const uint8_t> pixels, uint32_t dwWidth, uint32_t dwHeight);
