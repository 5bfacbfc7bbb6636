/*
 * Finds, loads, creates, counts and deletes the records in the texture list, each standing for one
 * GL texture. LoadTexture searches by name and flags first and otherwise tries the file formats in
 * turn, while CreateTexture makes a record without a file; both return a handle that holds one
 * reference. When the last reference is released, DeleteTexture clears what points at the record
 * before removing it. A reload swaps the GL object behind a record but keeps the record, so
 * pointers and handles to it stay valid.
 */
#include "Common/Render/Textures/Texture.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Maths/Integer.h"
#include "Common/Core/Services/Modal.h"
#include "Common/Core/Strings/Strings.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Device/VirtualScreen.h"
#include "Common/Render/Targets/RenderTarget.h"
#include "Common/Render/Textures/GeneratedTextures.h"
#include "Common/Render/Textures/TextureLoaders.h"
#include "Common/Render/Textures/TextureUpload.h"
#include "Platform/Shell/Shell.h"

#include <algorithm>

CTextureList llTextures;
tagITEXINFO* htexDummy = nullptr;
tagITEXINFO* htexWhite = nullptr;
tagITEXINFO* htexRed = nullptr;

namespace
{
constexpr std::string_view DUMMY_NAME = "Data/Res/Tex/Dummy";

// One file format: the extension to try, the device capabilities it needs, the tag stored in the
// record, and a loader that returns 0 when it fails.
struct tagPROBE
{
    std::string_view extension;
    uint32_t dwNeededCaps;
    uint32_t dwSource;
    uint32_t (*pfnLoad)(std::string_view path, tagITEXINFO* pTexture);
};

/// Best first. The last row has DXT decoded on the CPU.
constexpr tagPROBE PROBES[] = {
    {".dds", RCAPS_S3TC, TEXSRC_DDS, LoadDdsTexture},  {".pvr", RCAPS_PVRTC, TEXSRC_PVR, LoadPvrTexture},
    {".atc", RCAPS_AMDTC, TEXSRC_ATC, LoadKtxTexture}, {".etc", RCAPS_ETC, TEXSRC_ETC, LoadKtxTexture},
    {".png", 0, TEXSRC_PNG, LoadPngTexture},           {".jpg", 0, TEXSRC_JPG, LoadJpegTexture},
    {".dds", 0, TEXSRC_DDS, LoadDdsTexture},
};

/// Gives the record a new GL name when the file loads.
bool LoadFrom(const tagPROBE& probe, tagITEXINFO& texture)
{
    const uint32_t dwGLName = probe.pfnLoad(JoinPath(WithoutExtension(texture.szName), probe.extension), &texture);
    if (dwGLName == 0)
        return false;
    // The name is taken over only after success, so a failed reload leaves the record with the GL
    // object it had.
    texture.dwGLName = dwGLName;
    texture.dwSource = probe.dwSource;
    return true;
}

tagITEXINFO* LoadNew(std::string_view name, uint32_t dwFlags)
{
    tagITEXINFO* pTexture = name.size() < MAX_PATH ? llTextures.AddNew() : nullptr;
    if (!pTexture)
        return nullptr;
    // The name has to be set before the probes run, since LoadFrom builds each path from it.
    SetTextureName(pTexture, name);
    pTexture->dwFlags = dwFlags;
    for (const tagPROBE& probe : PROBES)
    {
        // On a device without S3TC, a name that has both a .dds and a .png file gets the .png,
        // because the .dds row without needs comes last.
        if (HasCaps(probe.dwNeededCaps) && LoadFrom(probe, *pTexture))
            return pTexture;
    }
    // A failure is not remembered: the next request for the same name probes the files again.
    llTextures.Remove(pTexture);
    return nullptr;
}

void ForgetBindings(const tagITEXINFO& texture)
{
    // BindTexture skips the GL call when a unit already lists the record, so an entry that
    // outlived its GL object would leave the wrong texture bound.
    std::ranges::replace(rsCurrent.htexBound, &texture, nullptr);
}

void DeleteTexture(tagITEXINFO& texture)
{
    glDeleteTextures(1, &texture.dwGLName);
    ForgetBindings(texture);
    // These globals are plain pointers into the list and would dangle once the record is gone.
    for (tagITEXINFO** ppSlot : {&htexDummy, &htexWhite, &htexRed, &htexFrame, &htexDepth, &htexVirtualBg})
    {
        if (*ppSlot == &texture)
            *ppSlot = nullptr;
    }
    llRenderTargets.Remove(llRenderTargets.Find(&texture));
    // Comes last, because the steps above still use the record and its address.
    llTextures.Remove(&texture);
}
} // namespace

int32_t CTextureList::Compare(const tagITEXINFO& a, const tagITEXINFO& b) const
{
    // The difference is taken in 64 bits and clamped. In 32 bits, 3000000000 bytes against 0 would
    // wrap to a negative number and sort the larger texture as the smaller.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a.dwBytes} - b.dwBytes, INT32_MIN, INT32_MAX));
}

CTextureHandle LoadTexture(std::string_view name, uint32_t dwFlags, tagTEXDESC* pDesc)
{
    // The case of the name does not matter, but the flags do: the same file asked for with other
    // flags is loaded a second time as a record of its own. Comparing the lengths first spares
    // most string comparisons.
    tagITEXINFO* pTexture = llTextures.FindIf([&](const tagITEXINFO& texture) {
        return texture.dwNameLen == name.size() && texture.dwFlags == dwFlags && EqualsNoCase(texture.szName, name);
    });
    if (!pTexture)
        pTexture = LoadNew(name, dwFlags);
    // A newly loaded record starts with a count of 0, so this gives it its first reference; a
    // record found in the list gains one more. The handle returned takes over that reference.
    AddTextureRef(pTexture);
    if (pDesc)
        GetTextureDesc(pTexture, *pDesc);
    return CTextureHandle(pTexture);
}

CTextureHandle CreateTexture(uint32_t dwFormat, uint32_t dwWidth, uint32_t dwHeight, uint32_t dwFlags,
                             std::string_view name)
{
    tagITEXINFO* pTexture = llTextures.AddNew();
    if (!pTexture)
        return nullptr;
    pTexture->dwFlags = dwFlags;
    pTexture->dwFormat = dwFormat;
    pTexture->dwComponents = FormatComponents(dwFormat);
    pTexture->dwWidth = dwWidth;
    pTexture->dwHeight = dwHeight;
    pTexture->fU = pTexture->fV = 1;
    pTexture->dwBytes = dwWidth * dwHeight * pTexture->dwComponents;
    // This reference belongs to the handle returned at the end.
    pTexture->nRefs = 1;
    const auto dwAddress = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pTexture));
    // The "0x" at the start also tells ReloadTexture that there is no file to read.
    SetTextureName(pTexture, name.empty() ? CPath::Formatted("0x%08x", dwAddress).View() : name);

    // GL ES 2 without an extension samples other sizes only when they are clamped. 64 x 64
    // repeats, 100 x 64 clamps.
    const uint32_t dwWrap = IsPowerOfTwo(dwWidth) && IsPowerOfTwo(dwHeight) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    pTexture->dwWrapS = pTexture->dwWrapT = dwWrap;
    glGenTextures(1, &pTexture->dwGLName);
    // The sampling parameters go to whichever texture is bound, so the bind must come first.
    BindTextureForEdit(*pTexture);
    SetSampling(GL_TEXTURE_2D, GL_LINEAR, dwWrap);
    SetAnisotropy(*pTexture, 1);
    return CTextureHandle(pTexture);
}

CTextureHandle AddRefTexture(tagITEXINFO* pTexture)
{
    CTextureHandle pShared(pTexture ? pTexture : htexDummy);
    AddTextureRef(pShared.get());
    return pShared;
}

void AddTextureRef(tagITEXINFO* pTexture)
{
    if (pTexture)
        ++pTexture->nRefs;
}

void DropTextureRef(tagITEXINFO* pTexture)
{
    // Reaching 0 here deletes nothing, unlike in ReleaseTexture; the record stays in the list,
    // where LoadTexture can still find it.
    if (pTexture && pTexture->nRefs > 0)
        --pTexture->nRefs;
}

void ReleaseTexture(tagITEXINFO* pTexture)
{
    // A handle may outlive the renderer, whose shutdown has deleted its texture already. A texture whose count is 0
    // already is kept: the next one to share it and let it go deletes it, and else the shutdown does.
    if (pTexture && llTextures.nCount != 0 && pTexture->nRefs > 0 && --pTexture->nRefs == 0)
        DeleteTexture(*pTexture);
}

void LoadDefaultTextures()
{
    // Letting go of the handles leaves one reference with each global, so the default textures
    // stay until FreeAllTextures.
    htexDummy = LoadTexture(DUMMY_NAME).release();
    htexWhite = LoadTexture("Data/Res/Tex/White").release();
    htexRed = LoadTexture("Data/Res/Tex/Red").release();
}

void FreeAllTextures()
{
    // The head is read afresh each time, since DeleteTexture takes the record out of the list.
    while (llTextures.pHead)
        DeleteTexture(*llTextures.pHead);
}

void GetTextureDesc(const tagITEXINFO* pTexture, tagTEXDESC& desc)
{
    if (pTexture)
        desc = *pTexture;
}

std::string_view GetTextureName(const tagITEXINFO* pTexture)
{
    return pTexture ? pTexture->szName.View() : DUMMY_NAME;
}

void SetTextureName(tagITEXINFO* pTexture, std::string_view name)
{
    if (!pTexture)
        return;
    pTexture->szName.Assign(name);
    // Kept in step with the name because LoadTexture compares this length before the text; change
    // names only through here.
    pTexture->dwNameLen = static_cast<uint32_t>(pTexture->szName.Length());
}

uint32_t GetTextureGLName(const tagITEXINFO* pTexture)
{
    return pTexture ? pTexture->dwGLName : 0;
}

uint32_t GetTextureFlags(const tagITEXINFO* pTexture)
{
    return pTexture ? pTexture->dwFlags : 0;
}

uint32_t GetTexturePixel(const tagITEXINFO* pTexture, int32_t x, int32_t y)
{
    // Negative coordinates are ruled out before the casts, which would turn them into huge values.
    if (!pTexture || x < 0 || y < 0 || static_cast<uint32_t>(x) >= pTexture->dwWidth ||
        static_cast<uint32_t>(y) >= pTexture->dwHeight)
        return 0;
    const uint32_t dwComponents = pTexture->dwComponents;
    if (!pTexture->pPixels || (dwComponents != 3 && dwComponents != 4))
        return 0xffffffff;
    // Rows follow each other without padding: in an RGB texture 4 wide, the texel at (2, 1) starts
    // at byte (4 * 1 + 2) * 3 = 18.
    const uint8_t* p = pTexture->pPixels.get() + (size_t{pTexture->dwWidth} * y + x) * dwComponents;
    // Red ends up in the lowest byte and alpha in the highest, with RGB counted as opaque: 255,
    // 128, 0 gives 0xff0080ff.
    return p[0] | p[1] << 8 | p[2] << 16 | (dwComponents == 4 ? p[3] : 0xffu) << 24;
}

uint32_t GetTextureCount()
{
    return static_cast<uint32_t>(llTextures.nCount);
}

tagITEXINFO* GetTextureAt(uint32_t dwIndex)
{
    // Counts the index down along the list: index 2 passes two records and matches the third. Each
    // call walks from the start, and an index holds only until the list changes.
    return llTextures.FindIf([&](const tagITEXINFO&) { return dwIndex-- == 0; });
}

void ReloadTexture(tagITEXINFO* pTexture)
{
    if (!pTexture || pTexture->szName.View().starts_with("0x"))
        return;
    // Both .dds rows share a tag and a loader, so finding the first is enough. A texture that came
    // from no file has the tag 0, which matches no row.
    const auto* pProbe = std::ranges::find(PROBES, pTexture->dwSource, &tagPROBE::dwSource);
    // Read before the load, which replaces it in the record.
    const uint32_t dwOldName = pTexture->dwGLName;
    if (pProbe == std::end(PROBES) || !LoadFrom(*pProbe, *pTexture))
        return;
    // A new context may have handed the old name out again, to this texture or to one reloaded before it.
    if (!llTextures.FindIf([dwOldName](const tagITEXINFO& texture) { return texture.dwGLName == dwOldName; }))
        glDeleteTextures(1, &dwOldName);
    // The record kept its address but has a new GL object, so the unit cache would otherwise take
    // it for bound.
    ForgetBindings(*pTexture);
}

void ReloadAllTextures()
{
    CWindow* pWindow = GetMainWindow();
    if (pWindow)
        pWindow->ShowWaitCursor();
    // By index, since handling a message may delete a texture.
    for (uint32_t i = 0; i < GetTextureCount(); ++i)
    {
        PumpMessages();
        ReloadTexture(GetTextureAt(i));
    }
    if (pWindow)
        pWindow->ShowArrowCursor();
}

void SetAnisotropyAll(uint32_t dwLevel)
{
    if (!OSEnv.bAnisotropy)
        return;
    for (tagITEXINFO& texture : llTextures)
        SetAnisotropy(texture, dwLevel);
}

void DumpTextures(bool bSort)
{
    Log(LOG_DUMP, "Textures (name, dimensions, components, size, format, compression):");
    // Reorders the list itself, so indices for GetTextureAt mean other textures afterwards.
    if (bSort)
        llTextures.Sort();
    uint32_t dwTotal = 0;
    for (const tagITEXINFO& texture : llTextures)
    {
        if (texture.szName.Empty())
            continue;
        Log(LOG_DUMP, "%56s, %4d x %4d, %d, %8d bytes, 0x%04x, %s", texture.szName.CStr(), texture.dwWidth,
            texture.dwHeight, texture.dwComponents, texture.dwBytes, texture.dwFormat,
            IsCompressedFormat(texture.dwFormat) ? "compressed" : "NOT compressed!");
        dwTotal += texture.dwBytes;
    }
    Log(LOG_DUMP, "%d items, %d bytes", llTextures.nCount, dwTotal);
}

uint32_t FormatComponents(uint32_t dwFormat)
{
    switch (dwFormat)
    {
    case GL_RGB:
    case GL_COMPRESSED_RGBA_S3TC_DXT1_EXT:
        return 3;
    case GL_RGBA:
    case GL_BGRA_EXT:
    case GL_COMPRESSED_RGBA_S3TC_DXT3_EXT:
    case GL_COMPRESSED_RGBA_S3TC_DXT5_EXT:
        return 4;
    // Every other format counts as 1, including compressed ones without a case above.
    default:
        return 1;
    }
}
