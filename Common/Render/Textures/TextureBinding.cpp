/// Everything that binds a texture. An entry of the unit cache is the texture that GL has on that unit, or null when
/// that is not known.
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Integer.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Textures/TextureUpload.h"

#include <algorithm>

namespace
{
uint32_t TargetOf(const tagTEXDESC& texture)
{
    return texture.bCube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
}

void SelectUnit(uint32_t dwUnit)
{
    // The GL call is made only on a change, which holds good only while all switching of units
    // goes through here.
    if (std::exchange(rsCurrent.dwActiveUnit, dwUnit) != dwUnit)
        glActiveTexture(GL_TEXTURE0 + dwUnit);
}

// Returns the cache entry by reference, so that callers can both read and replace it. It follows
// the active unit, so SelectUnit has to come first.
tagITEXINFO*& ActiveTexture()
{
    return rsCurrent.htexBound[rsCurrent.dwActiveUnit];
}

/// What the debug switches put in a texture's place.
tagITEXINFO* TextureToShow(tagITEXINFO* pTexture)
{
    // Null or switched-off textures become white first, and white then passes through the
    // compressed check like any other. The result is null if the replacement is missing.
    if (!pTexture || !rsCurrent.bTexture)
        pTexture = htexWhite;
    if (pTexture && rsCurrent.bCompressedOnly && !rsCurrent.bRebind && !IsCompressedFormat(pTexture->dwFormat))
        return htexRed;
    return pTexture;
}
} // namespace

void BindTexture(uint32_t dwUnit, tagITEXINFO* pTexture)
{
    if (dwUnit >= std::size(rsCurrent.htexBound))
        return;
    tagITEXINFO* pShown = TextureToShow(pTexture);
    // A null entry means unknown, so a null texture is never taken as already bound.
    if (pShown && pShown == rsCurrent.htexBound[dwUnit] && !rsCurrent.bRebind)
        return;
    SelectUnit(dwUnit);
    // Without even a white texture this binds name 0, which leaves the unit's 2D target without a
    // texture.
    glBindTexture(pShown ? TargetOf(*pShown) : GL_TEXTURE_2D, GetTextureGLName(pShown));
    // While textures are switched off the unit is noted as unknown, so SetWrapS and SetWrapT,
    // which act on the noted texture, leave the shared white one alone.
    ActiveTexture() = rsCurrent.bTexture ? pShown : nullptr;
    ++rsCurrent.dwTexBinds;
    // Adds the size at each bind that reaches GL, so a texture bound twice counts twice.
    rsCurrent.dwTexBytes += pShown ? pShown->dwBytes : 0;
}

void BindTextureForEdit(tagITEXINFO& texture)
{
    if (std::exchange(ActiveTexture(), &texture) != &texture)
        glBindTexture(TargetOf(texture), texture.dwGLName);
}

void SetTextureParameter(tagITEXINFO* pTexture, uint32_t dwName, uint32_t dwValue)
{
    if (!pTexture)
        return;
    // GL sets parameters on the bound texture, not on a named one.
    BindTextureForEdit(*pTexture);
    glTexParameteri(TargetOf(*pTexture), dwName, static_cast<GLint>(dwValue));
    // The wrap modes are mirrored in the record so that SetTextureWrapS and SetTextureWrapT can
    // skip calls that change nothing.
    if (dwName == GL_TEXTURE_WRAP_S)
        pTexture->dwWrapS = dwValue;
    if (dwName == GL_TEXTURE_WRAP_T)
        pTexture->dwWrapT = dwValue;
}

void SetTextureWrapS(tagITEXINFO* pTexture, uint32_t dwMode)
{
    if (pTexture && pTexture->dwWrapS != dwMode)
        SetTextureParameter(pTexture, GL_TEXTURE_WRAP_S, dwMode);
}

void SetTextureWrapT(tagITEXINFO* pTexture, uint32_t dwMode)
{
    if (pTexture && pTexture->dwWrapT != dwMode)
        SetTextureParameter(pTexture, GL_TEXTURE_WRAP_T, dwMode);
}

void ClampTexture(tagITEXINFO* pTexture)
{
    SetTextureWrapS(pTexture, GL_CLAMP_TO_EDGE);
    SetTextureWrapT(pTexture, GL_CLAMP_TO_EDGE);
}

void SetWrapS(uint32_t dwMode)
{
    rsCurrent.dwWrapS = dwMode;
    // Changes the texture itself, so the mode stays with it wherever it is bound next. With an
    // unknown texture on the unit only the render state takes the mode.
    SetTextureWrapS(ActiveTexture(), dwMode);
}

void SetWrapT(uint32_t dwMode)
{
    rsCurrent.dwWrapT = dwMode;
    SetTextureWrapT(ActiveTexture(), dwMode);
}

uint32_t GetWrapS()
{
    return rsCurrent.dwWrapS;
}

uint32_t GetWrapT()
{
    return rsCurrent.dwWrapT;
}

void SetAnisotropy(tagITEXINFO& texture, uint32_t dwLevel)
{
    if (HasCaps(RCAPS_ANISOTROPY))
        SetTextureParameter(&texture, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::max(dwLevel, 1u));
}

// Acts on the texture bound to the target on the active unit and does not touch its record, so
// callers store the wrap mode there themselves.
void SetSampling(uint32_t dwTarget, uint32_t dwMinFilter, uint32_t dwWrap)
{
    glTexParameteri(dwTarget, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(dwMinFilter));
    // Magnification never uses mipmaps, so the mipmap filters allowed for minification are not
    // valid here.
    glTexParameteri(dwTarget, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(dwTarget, GL_TEXTURE_WRAP_S, static_cast<GLint>(dwWrap));
    glTexParameteri(dwTarget, GL_TEXTURE_WRAP_T, static_cast<GLint>(dwWrap));
}

uint32_t BeginLoadedTexture(tagITEXINFO* pTexture, const tagTEXDESC& desc, uint32_t dwMinFilter, uint32_t dwWrap)
{
    // Checked before anything is changed, so a texture that is too large leaves the record as it
    // was.
    if (std::cmp_greater(std::max(desc.dwWidth, desc.dwHeight), rsCurrent.iMaxTextureSize))
        return 0;
    if (pTexture)
    {
        // The loader's description replaces the old one except for two fields: the flags, which
        // are part of the cache key, and the GL name, which stays until LoadFrom stores the new
        // one. Assigning only the base part leaves the count, the file name and the list links
        // alone.
        tagTEXDESC described = desc;
        described.dwGLName = pTexture->dwGLName;
        described.dwFlags = pTexture->dwFlags;
        static_cast<tagTEXDESC&>(*pTexture) = described;
        pTexture->dwWrapS = pTexture->dwWrapT = dwWrap;
    }

    GLuint dwGLName = 0;
    SelectUnit(0);
    glGenTextures(1, &dwGLName);
    glBindTexture(TargetOf(desc), dwGLName);
    // The new GL name is in no record yet, so the cache cannot say what is bound on unit 0. The
    // texture stays bound there for the loader to fill.
    ActiveTexture() = nullptr;
    SetSampling(TargetOf(desc), dwMinFilter, dwWrap);
    return dwGLName;
}

void UploadImage(uint32_t dwTarget, uint32_t dwLevel, uint32_t dwFormat, uint32_t dwWidth, uint32_t dwHeight,
                 std::span<const uint8_t> bytes)
{
    if (IsCompressedFormat(dwFormat))
    {
        glCompressedTexImage2D(dwTarget, dwLevel, dwFormat, dwWidth, dwHeight, 0, bytes.size(), bytes.data());
        return;
    }
    GLint iAlignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &iAlignment);
    // Rows come without padding. An RGB row 3 texels wide has 9 bytes, but at GL's default
    // alignment of 4 it would be read as 12. The previous value is put back afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(dwTarget, dwLevel, dwFormat, dwWidth, dwHeight, 0, dwFormat, GL_UNSIGNED_BYTE,
                 bytes.empty() ? nullptr : bytes.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, iAlignment);
}

uint32_t FitTextureSide(uint32_t dwSide)
{
    return HasCaps(RCAPS_NONPOW2) ? dwSide : NextPowerOfTwo(dwSide);
}

void Reserve16BitTexels(tagITEXINFO& texture)
{
    // GL accepts the 5-6-5 layout only together with GL_RGB, so RGBA needs the layout with four
    // bits per channel.
    const GLenum type = texture.dwFormat == GL_RGBA ? GL_UNSIGNED_SHORT_4_4_4_4 : GL_UNSIGNED_SHORT_5_6_5;
    BindTextureForEdit(texture);
    glTexImage2D(GL_TEXTURE_2D, 0, texture.dwFormat, texture.dwWidth, texture.dwHeight, 0, texture.dwFormat, type,
                 nullptr);
}

void UploadTexture(tagITEXINFO* pTexture, std::span<const uint8_t> pixels, uint32_t dwFormat, uint32_t dwWidth,
                   uint32_t dwHeight)
{
    if (!pTexture)
        return;
    dwFormat = dwFormat ? dwFormat : pTexture->dwFormat;
    dwWidth = dwWidth ? dwWidth : pTexture->dwWidth;
    dwHeight = dwHeight ? dwHeight : pTexture->dwHeight;
    // Computed in 64 bits: 65536 x 65536 x 4 would wrap to 0 in 32 bits and let any amount of
    // pixels pass.
    const uint64_t qwBytes = uint64_t{dwWidth} * dwHeight * FormatComponents(dwFormat);
    // GL would read past the end of a span that is too short. Compressed data is exempt, since its
    // size does not follow from width, height and components.
    if (!pixels.empty() && pixels.size() < qwBytes && !IsCompressedFormat(dwFormat))
        return;

    pTexture->dwFormat = dwFormat;
    pTexture->dwComponents = FormatComponents(dwFormat);
    pTexture->dwWidth = dwWidth;
    pTexture->dwHeight = dwHeight;
    pTexture->dwBytes = static_cast<uint32_t>(pixels.empty() ? qwBytes : pixels.size());
    // The kept copy no longer matches the new texels; from here on GetTexturePixel answers
    // 0xffffffff for points inside the texture.
    pTexture->pPixels.reset();
    BindTextureForEdit(*pTexture);
    UploadImage(GL_TEXTURE_2D, 0, dwFormat, dwWidth, dwHeight, pixels);
    if (!pixels.empty() && OSEnv.bAnisotropy)
        SetAnisotropy(*pTexture, ANISOTROPY_HIGHEST);
    glFlush();
}
