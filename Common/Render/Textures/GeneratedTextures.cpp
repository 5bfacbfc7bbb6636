/*
 * Makes textures without reading files: a copy of the framebuffer, kept in a global and made again
 * when the screen size changes, and a lighting ramp computed on the CPU and handed to the caller.
 * The two globals are plain pointers that DeleteTexture sets to null when their texture goes.
 */
#include "Common/Render/Textures/GeneratedTextures.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Color.h"
#include "Common/Render/Images/ImageBuffer.h"
#include "Common/Render/Textures/TextureUpload.h"

tagITEXINFO* htexFrame = nullptr;
tagITEXINFO* htexDepth = nullptr;

tagITEXINFO* GetFrameTexture(bool bCopy)
{
    const uint32_t dwWidth = FitTextureSide(OSEnv.dwWidth);
    const uint32_t dwHeight = FitTextureSide(OSEnv.dwHeight);
    if (htexFrame && bCopy && (htexFrame->dwWidth != dwWidth || htexFrame->dwHeight != dwHeight))
        ReleaseTexture(std::exchange(htexFrame, nullptr));

    const bool bNew = !htexFrame;
    if (bNew)
    {
        // Letting go of the handle leaves its reference with the global, so the texture outlives
        // this call.
        htexFrame = CreateTexture(GL_RGB, dwWidth, dwHeight, TEXF_GENERATED, "htexFrame").release();
        if (!htexFrame)
            return nullptr;
        // The copy below can only write into storage that exists already.
        Reserve16BitTexels(*htexFrame);
    }
    if (bNew || bCopy)
        SetPictureSize(*htexFrame, OSEnv.dwWidth, OSEnv.dwHeight);
    if (bCopy)
    {
        BindTextureForEdit(*htexFrame);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, dwWidth, dwHeight);
    }
    return htexFrame;
}

tagITEXINFO* GetDepthTexture(bool bCopy)
{
    if (htexDepth && bCopy)
    {
        BindTextureForEdit(*htexDepth);
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, 0, 0, OSEnv.dwWidth, OSEnv.dwHeight, 0);
    }
    return htexDepth;
}

CTextureHandle CreateLightRampTexture(uint32_t dwWidth, uint32_t dwHeight, const tagVEC3& vColor, float fExponent)
{
    CImageBuffer image;
    if (!image.Create(dwWidth, dwHeight, 32))
        return nullptr;
    uint8_t* pOut = image.pPixels.Data();
    for (uint32_t y = 0; y < dwHeight; ++y)
    {
        // The divisor is the height, so the ramp stops short of 1: the last of 256 rows has
        // 255/256 before the exponent. An exponent of 2 gives 0.25 at half height.
        const uint8_t alpha = FloatToByte(std::pow(static_cast<float>(y) / static_cast<float>(dwHeight), fExponent));
        for (uint32_t x = 0; x < dwWidth; ++x)
        {
            for (const float fChannel : {vColor.x, vColor.y, vColor.z})
                *pOut++ = FloatToByte(fChannel * static_cast<float>(x) / static_cast<float>(dwWidth));
            *pOut++ = alpha;
        }
    }
    CTextureHandle pRamp = CreateTexture(GL_RGBA, dwWidth, dwHeight, TEXF_GENERATED, "htexLight");
    UploadTexture(pRamp.get(), image.Bytes());
    return pRamp;
}
