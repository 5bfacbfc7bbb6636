/*
 * Turns textures into render targets and binds them through a small stack. Push and pop only move
 * the stack's top; BindCurrentTarget then brings GL in line with it, and code that binds another
 * framebuffer for a while calls it at the end. A multisampled target may need a second
 * framebuffer, into which its samples are resolved before the texture is read. The scene and
 * virtual screen targets are kept between frames, and deleting any target clears each place that
 * still points to it.
 */
#include "Common/Render/Targets/RenderTarget.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Log/Log.h"
#include "Common/Render/Device/Caps.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Device/VirtualScreen.h"
#include "Common/Render/Textures/TextureUpload.h"

#include <algorithm>

CLinkList llRenderTargets;
std::array<tagITEXINFO*, RT_STACK_SIZE> htexRTStack{};
int32_t iRTStackPtr = 0;

namespace
{
constexpr uint32_t TARGET_TEXEL_BYTES = 2;

/// `FreeRenderTargets` ends both, so no destructor has to run after the context is gone.
tagITEXINFO* htexRTScene = nullptr;
tagITEXINFO* htexRTVirtual = nullptr;
/// The top of the stack, as it was last bound.
tagITEXINFO* htexCurrentRT = nullptr;

/// `TEXF_MSAA` when multisampling is both wanted and possible.
uint32_t GetMultisampleFlag()
{
    // Both the capability and the loaded function are needed, since CreateRenderbuffer calls that
    // function whenever the flag is set.
    const bool bPossible = HasCaps(RCAPS_FBO_MSAA) && MultisampleProcs.pfnRenderbufferStorage;
    return bPossible && rsCurrent.dwSamples != 0 ? TEXF_MSAA : 0;
}

void BindCurrentTarget()
{
    // A null top means the window, whose framebuffer comes from the render state because it need
    // not be 0 on every platform.
    htexCurrentRT = htexRTStack[iRTStackPtr];
    glBindFramebuffer(GL_FRAMEBUFFER, htexCurrentRT ? htexCurrentRT->dwFBO : rsCurrent.dwDefaultFramebuffer);
}

uint32_t CreateRenderbuffer(const tagITEXINFO& target, GLenum format)
{
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    // Colour and depth both follow the target's flag, as the attachments of one framebuffer must
    // agree in their sample count.
    if (target.dwFlags & TEXF_MSAA)
        MultisampleProcs.pfnRenderbufferStorage(GL_RENDERBUFFER, rsCurrent.dwSamples, format, target.dwWidth,
                                                target.dwHeight);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, target.dwWidth, target.dwHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, rsCurrent.dwDefaultRenderbuffer);
    return name;
}

// The new framebuffer stays bound, so the attachment calls that follow apply to it.
uint32_t CreateBoundFramebuffer()
{
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    return name;
}

void CreateFramebuffers(tagITEXINFO& target)
{
    // Equal names mean that drawing reaches the texture directly and nothing has to be resolved.
    target.dwFBO = target.dwResolveFBO = CreateBoundFramebuffer();
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.dwColorRB);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.dwDepthRB);

    // Samples go to the renderbuffer and are resolved through a second framebuffer, unless the texture can take them.
    const bool bMultisampled = (target.dwFlags & TEXF_MSAA) != 0;
    if (bMultisampled && MultisampleProcs.pfnFramebufferTexture)
    {
        MultisampleProcs.pfnFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.dwGLName, 0,
                                               rsCurrent.dwSamples);
    }
    else
    {
        if (bMultisampled)
            target.dwResolveFBO = CreateBoundFramebuffer();
        // Without multisampling this replaces the colour renderbuffer attached above. With it, the
        // new resolve framebuffer is bound, so the renderbuffer stays on dwFBO and the texture
        // goes on the second one.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.dwGLName, 0);
    }
    // A target may be made in the middle of a frame that is going to another.
    BindCurrentTarget();
}

void DeleteFramebuffers(tagITEXINFO& target)
{
    for (const GLuint name : {std::exchange(target.dwColorRB, 0), std::exchange(target.dwDepthRB, 0)})
        glDeleteRenderbuffers(1, &name);
    // Both fields often hold the same name, which must be deleted only once.
    if (target.dwResolveFBO != target.dwFBO)
        glDeleteFramebuffers(1, &target.dwResolveFBO);
    glDeleteFramebuffers(1, &target.dwFBO);
    target.dwFBO = target.dwResolveFBO = 0;
}

tagITEXINFO* GetMainTarget(tagITEXINFO*& pTarget, uint32_t dwWidth, uint32_t dwHeight)
{
    // There is no format until the renderer has started.
    if (!pTarget && OSEnv.dwRTFormat != 0)
        pTarget = CreateRenderTarget(OSEnv.dwRTFormat, dwWidth, dwHeight, TEXF_MSAA, "htexRTMain").release();
    return pTarget;
}
} // namespace

CRenderTargetHandle CreateRenderTarget(uint32_t dwFormat, uint32_t dwWidth, uint32_t dwHeight, uint32_t dwFlags,
                                       std::string_view name)
{
    if (!bRenderTargets)
        return nullptr;
    // The caller's TEXF_MSAA survives only if multisampling is on; the mask can clear that bit but
    // does not add it. Other flags pass through.
    dwFlags &= ~TEXF_MSAA | GetMultisampleFlag();
    // The texture moves into a handle that ends in DeleteRenderTarget, so its renderbuffers and
    // framebuffers are deleted along with it.
    CRenderTargetHandle pTarget(CreateTexture(dwFormat, dwWidth, dwHeight, dwFlags, name).release());
    if (!pTarget)
        return nullptr;

    // A target of 1024 by 512 counts as 1048576 bytes; the renderbuffers are not included.
    pTarget->dwBytes = dwWidth * dwHeight * TARGET_TEXEL_BYTES;
    Reserve16BitTexels(*pTarget);
    ClampTexture(pTarget.get());
    pTarget->dwColorRB = CreateRenderbuffer(*pTarget, GL_RGB8_OES);
    pTarget->dwDepthRB = CreateRenderbuffer(*pTarget, GL_DEPTH_COMPONENT16);
    CreateFramebuffers(*pTarget);
    llRenderTargets.AddTail(pTarget.get());
    return pTarget;
}

bool DeleteRenderTarget(tagITEXINFO* pTarget)
{
    if (!pTarget)
        return false;

    // The slots are cleared but the index stays, so later pops still match their pushes. This must
    // come before BindCurrentTarget, which would otherwise bind a deleted framebuffer.
    std::ranges::replace(htexRTStack, pTarget, nullptr);
    for (tagITEXINFO** ppMain : {&htexRTScene, &htexRTVirtual})
        if (*ppMain == pTarget)
            *ppMain = nullptr;
    if (bRenderTargets)
    {
        DeleteFramebuffers(*pTarget);
        BindCurrentTarget();
    }
    // The list's node points to the texture's record, so it is removed while that record still
    // exists.
    llRenderTargets.Remove(llRenderTargets.Find(pTarget));
    ReleaseTexture(pTarget);
    return true;
}

void FreeRenderTargets()
{
    DeleteRenderTarget(htexRTVirtual);
    DeleteRenderTarget(htexRTScene);
    // Each deletion takes its own node off the list, which is what ends the loop.
    while (llRenderTargets.pHead)
        DeleteRenderTarget(llRenderTargets.pHead->As<tagITEXINFO>());
    htexRTStack = {};
    iRTStackPtr = 0;
}

void PushRenderTarget(tagITEXINFO* pTarget)
{
    // Slot 0 belongs to the window, so at most seven targets nest: at index 7 the next slot would
    // be 8, the size of the array.
    if (!pTarget || !bRenderTargets || iRTStackPtr + 1 == std::ssize(htexRTStack))
        return;
    htexRTStack[++iRTStackPtr] = pTarget;
    BindCurrentTarget();
    rsCurrent.bTargetBound = true;
}

void PopRenderTarget(const tagITEXINFO* pTarget)
{
    if (!pTarget || !bRenderTargets)
        return;
    // Resolving comes first, while the target being left is still the current one.
    ResolveRenderTarget(GetCurrentRenderTarget());
    // With nothing pushed, the index stays at 0 and the window's slot is untouched.
    if (iRTStackPtr == 0)
        Log(LOG_NORMAL, "iRTStackPtr < 0");
    else
        htexRTStack[iRTStackPtr--] = nullptr;
    BindCurrentTarget();
    rsCurrent.bTargetBound = false;
}

void ResolveRenderTarget(const tagITEXINFO* pTarget)
{
    // Equal framebuffers mean that the texture already takes the samples itself, so there is
    // nothing to copy.
    if (rsCurrent.dwSamples == 0 || !pTarget || pTarget->dwResolveFBO == pTarget->dwFBO ||
        !MultisampleProcs.pfnBlitFramebuffer)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER_ANGLE, pTarget->dwFBO);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER_ANGLE, pTarget->dwResolveFBO);
    // Source and destination have the same size, as a multisample resolve does not scale.
    MultisampleProcs.pfnBlitFramebuffer(0, 0, pTarget->dwWidth, pTarget->dwHeight, 0, 0, pTarget->dwWidth,
                                        pTarget->dwHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The two binds above replaced the current framebuffer for both reading and drawing.
    BindCurrentTarget();
}

tagITEXINFO* GetCurrentRenderTarget()
{
    return htexCurrentRT;
}

bool IsRenderTarget(const tagITEXINFO* pTexture)
{
    // A plain texture lacks these names; CreateRenderTarget fills in all four.
    return pTexture && pTexture->dwColorRB != 0 && pTexture->dwDepthRB != 0 && pTexture->dwFBO != 0 &&
           pTexture->dwResolveFBO != 0;
}

void AttachDepthTexture(const tagITEXINFO* pTexture)
{
    // The texture takes the place of the depth renderbuffer that was attached when the target was
    // made.
    if (GetCurrentRenderTarget())
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, GetTextureGLName(pTexture), 0);
}

void DetachDepthTexture()
{
    AttachDepthTexture(nullptr);
}

tagITEXINFO* GetSceneTarget()
{
    // A plain scene is scaled to fill the target. A virtual screen has its place in the window's pixels, and the window
    // is seldom of the configured size.
    const uint32_t dwUsedWidth = rsCurrent.bVirtualScreen ? dwWindowW : OSEnv.dwRTXSize;
    const uint32_t dwUsedHeight = rsCurrent.bVirtualScreen ? dwWindowH : OSEnv.dwRTYSize;
    // The target covers the larger of the configured and the used size. With 1024 by 1024
    // configured and a virtual screen in a 1280 by 720 window, FitTextureSide gets 1280 and 1024,
    // and the picture uses 1280 by 720 of the result.
    const uint32_t dwWidth = FitTextureSide(std::max(OSEnv.dwRTXSize, dwUsedWidth));
    const uint32_t dwHeight = FitTextureSide(std::max(OSEnv.dwRTYSize, dwUsedHeight));
    // A change of size or of the multisampling setting makes the kept target useless, so it is
    // deleted here, which also nulls htexRTScene and lets GetMainTarget make another.
    if (htexRTScene && (htexRTScene->dwWidth != dwWidth || htexRTScene->dwHeight != dwHeight ||
                        (htexRTScene->dwFlags & TEXF_MSAA) != GetMultisampleFlag()))
        DeleteRenderTarget(htexRTScene);
    if (GetMainTarget(htexRTScene, dwWidth, dwHeight))
        SetPictureSize(*htexRTScene, dwUsedWidth, dwUsedHeight);
    return htexRTScene;
}

tagITEXINFO* GetVirtualScreenTarget()
{
    // The window's size counts only when the target is made, so after a resize
    // DeleteVirtualScreenTarget has to be called first.
    return GetMainTarget(htexRTVirtual, dwWindowW, dwWindowH);
}

void DeleteVirtualScreenTarget()
{
    DeleteRenderTarget(htexRTVirtual);
}
