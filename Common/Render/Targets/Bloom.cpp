/*
 * Redirects the scene into a target of its own when that mode is set, then runs the bloom shader
 * over the result, working at the window's viewport and leaving the virtual one set.
 */
#include "Common/Render/Targets/Bloom.h"

#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Device/VirtualScreen.h"
#include "Common/Render/Frame/Frame.h"
#include "Common/Render/Shaders/PostEffects.h"
#include "Common/Render/Targets/RenderTarget.h"

namespace
{
bool IsInBloomScene()
{
    // The first test keeps two nulls from matching, and spares creating the scene target while the
    // window is bound.
    return GetCurrentRenderTarget() && GetCurrentRenderTarget() == GetSceneTarget();
}
} // namespace

void BeginBloomScene()
{
    if (rsCurrent.dwBloom != BLOOM_FROM_TARGET || IsInBloomScene())
        return;
    ApplyWindowViewport();
    PushRenderTarget(GetSceneTarget());
    ClearFrame();
    ApplyVirtualViewport();
}

void ApplyBloom()
{
    const bool bFromTarget = rsCurrent.dwBloom == BLOOM_FROM_TARGET;
    if (rsCurrent.dwBloom == BLOOM_OFF || (bFromTarget && !IsInBloomScene()))
        return;

    ApplyWindowViewport();
    // The pop also resolves a multisampled scene, so its texture is complete before the shader's
    // pass.
    if (bFromTarget)
        PopRenderTarget(GetSceneTarget());
    if (pBloomShader)
    {
        pBloomShader->Begin();
        pBloomShader->BeginPass();
        pBloomShader->EndPass();
        pBloomShader->End();
    }
    ApplyVirtualViewport();
}
