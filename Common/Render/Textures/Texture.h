/// The texture cache. Every texture, whether loaded, generated or a render target, is one counted record in
/// `llTextures`. Every operation accepts a null texture.
#pragma once

#include "Common/Core/Lists/List.h"
#include "Common/Core/Maths/Vector.h"
#include "Common/Core/Strings/Text.h"

#include <cstdint>
#include <memory>
#include <span>

/// Bits of `tagTEXDESC::dwFlags`. The flags are part of the cache key, so callers may add bits of their own.
constexpr uint32_t TEXF_GENERATED = 0x1000; ///< Made by code, with its first row at the bottom.
constexpr uint32_t TEXF_MSAA = 0x8000;
constexpr uint32_t TEXF_ALPHA_PASS = 0x200001; ///< Of particles and alpha-tested materials; only a cache key.

/// The kind of file a texture came from.
constexpr uint32_t TEXSRC_DDS = 0x01000000;
constexpr uint32_t TEXSRC_PVR = 0x02000000;
constexpr uint32_t TEXSRC_ATC = 0x04000000;
constexpr uint32_t TEXSRC_ETC = 0x08000000;
constexpr uint32_t TEXSRC_PNG = 0x10000000;
constexpr uint32_t TEXSRC_JPG = 0x20000000;

struct tagTEXDESC
{
    uint32_t dwGLName = 0;
    uint32_t dwFlags = 0;
    uint32_t dwFormat = 0;
    uint32_t dwComponents = 0;
    bool bCube = false;
    uint32_t dwWidth = 0; ///< With whatever padding the loader added.
    uint32_t dwHeight = 0;
    float fU = 0; ///< The part of the width that the picture fills.
    float fV = 0;
    uint32_t dwBytes = 0;
    std::shared_ptr<uint8_t[]> pPixels; ///< A copy of the texels, where the creator keeps one.
};

struct tagITEXINFO : tagTEXDESC
{
    // Only a render target has these four.
    uint32_t dwColorRB = 0;
    uint32_t dwDepthRB = 0;
    uint32_t dwFBO = 0;
    uint32_t dwResolveFBO = 0;

    uint32_t dwNameLen = 0;
    int32_t nRefs = 0;
    uint32_t dwSource = 0; ///< `TEXSRC_*`, or 0 when it came from no file.
    uint32_t dwWrapS = 0;
    uint32_t dwWrapT = 0;
    CPath szName;
    tagITEXINFO* pPrev = nullptr;
    tagITEXINFO* pNext = nullptr;
};

/// In texels, without the padding.
inline tagVEC2 GetPictureSize(const tagTEXDESC& desc)
{
    return {static_cast<float>(desc.dwWidth) * desc.fU, static_cast<float>(desc.dwHeight) * desc.fV};
}

/// Sorts the largest first.
class CTextureList : public CLL<tagITEXINFO>
{
public:
    int32_t Compare(const tagITEXINFO& a, const tagITEXINFO& b) const override;
};

extern CTextureList llTextures;

/// The default textures, whose references the cache holds itself. Each is null when its file is missing.
extern tagITEXINFO* htexDummy;
extern tagITEXINFO* htexWhite;
extern tagITEXINFO* htexRed;

/// Drops a reference; the last one deletes the texture. The count never goes below 0.
void ReleaseTexture(tagITEXINFO* pTexture);

/// One reference to a texture.
using CTextureHandle = CHandle<tagITEXINFO, ReleaseTexture>;

/// Shares the texture of this name and these flags, or loads it from the best format that the device can sample.
/// An extension in the name plays no part in that choice.
CTextureHandle LoadTexture(std::string_view name, uint32_t dwFlags = 0, tagTEXDESC* pDesc = nullptr);
/// A texture without storage, left bound on the active unit. Without a name it is named for its address.
CTextureHandle CreateTexture(uint32_t dwFormat, uint32_t dwWidth, uint32_t dwHeight, uint32_t dwFlags = 0,
                             std::string_view name = {});
/// Null stands for `htexDummy`.
CTextureHandle AddRefTexture(tagITEXINFO* pTexture);
/// These change the count and nothing else; it never goes below 0.
void AddTextureRef(tagITEXINFO* pTexture);
void DropTextureRef(tagITEXINFO* pTexture);

void LoadDefaultTextures();
/// Deletes every texture whatever its count, the default and generated ones included.
void FreeAllTextures();

/// Binds for drawing, unless the unit holds the texture already. Null binds the white texture.
void BindTexture(uint32_t dwUnit, tagITEXINFO* pTexture);
/// Binds this very texture on the active unit, whatever the debug switches say, for GL calls that change it.
void BindTextureForEdit(tagITEXINFO& texture);

/// These leave the texture bound on the active unit when they change it.
void SetTextureParameter(tagITEXINFO* pTexture, uint32_t dwName, uint32_t dwValue);
void SetTextureWrapS(tagITEXINFO* pTexture, uint32_t dwMode);
void SetTextureWrapT(tagITEXINFO* pTexture, uint32_t dwMode);
/// Clamps to the edge in both directions.
void ClampTexture(tagITEXINFO* pTexture);
/// Replaces the texels. A format, width or height of 0 keeps the present one. No pixels only reserve the storage, and
/// too few change nothing.
void UploadTexture(tagITEXINFO* pTexture, std::span<const uint8_t> pixels, uint32_t dwFormat = 0, uint32_t dwWidth = 0,
                   uint32_t dwHeight = 0);

/// The wrap modes of the render state, and of the texture on the active unit.
void SetWrapS(uint32_t dwMode);
void SetWrapT(uint32_t dwMode);
uint32_t GetWrapS();
uint32_t GetWrapT();

/// Leaves the description alone for a null texture.
void GetTextureDesc(const tagITEXINFO* pTexture, tagTEXDESC& desc);
std::string_view GetTextureName(const tagITEXINFO* pTexture);
void SetTextureName(tagITEXINFO* pTexture, std::string_view name);
uint32_t GetTextureGLName(const tagITEXINFO* pTexture);
uint32_t GetTextureFlags(const tagITEXINFO* pTexture);
/// A colour from `pPixels`: 0 outside the texture, 0xffffffff when there is no RGB or RGBA copy.
uint32_t GetTexturePixel(const tagITEXINFO* pTexture, int32_t x, int32_t y);
uint32_t GetTextureCount();
/// Null past the end of the list.
tagITEXINFO* GetTextureAt(uint32_t dwIndex);

/// Reads the file again, for when the context has lost its objects. A texture whose file fails stays as it was.
void ReloadTexture(tagITEXINFO* pTexture);
void ReloadAllTextures();

/// Above every real level of anisotropy, and GL holds a level at the device's maximum.
constexpr uint32_t ANISOTROPY_HIGHEST = 0x84ff;
void SetAnisotropyAll(uint32_t dwLevel);
void DumpTextures(bool bSort);

/// 1, 3 or 4.
uint32_t FormatComponents(uint32_t dwFormat);
