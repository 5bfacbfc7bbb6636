/*
 * Carries a frame from the first clear to its presentation. With the virtual screen switched on,
 * BeginFrame redirects drawing into a target, and EndFrame copies that target to the window before
 * a screenshot is read and the buffer presented. BeginScene and RenderOverlays enclose the scene,
 * so bloom is applied before the message box, fade and statistics are drawn. The steps share the
 * fade, counters and flags in rsCurrent.
 */
#include "Common/Render/Frame/Frame.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Services/Display.h"
#include "Common/Render/Device/Viewport.h"
#include "Common/Render/Device/VirtualScreen.h"
#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Draw/VertexAttribs.h"
#include "Common/Render/Draw/View2D.h"
#include "Common/Render/Frame/Screenshot.h"
#include "Common/Render/Frame/StatsOverlay.h"
#include "Common/Render/Hooks.h"
#include "Common/Render/Targets/Bloom.h"
#include "Common/Render/Targets/RenderTarget.h"
#include "Common/Render/Text/Fonts.h"

namespace
{
void ResetCounters()
{
    rsCurrent.dwWorldSets = rsCurrent.dwViewSets = rsCurrent.dwProjSets = 0;
    rsCurrent.dwTris = rsCurrent.dwTexBinds = rsCurrent.dwTexBytes = 0;
    rsCurrent.dwMatChanges = rsCurrent.dwStateChanges = rsCurrent.dwLightChanges = 0;
    rsCurrent.dwFrameWord = 0;
}

/// A fade ends on the frame after the one in which it crosses its bound, so its last picture is always shown.
void EndFinishedFade()
{
    if (rsCurrent.dwFade == FADE_IN && rsCurrent.fFade >= 1)
        rsCurrent.dwFade = FADE_IN_DONE;
    else if (rsCurrent.dwFade == FADE_OUT && rsCurrent.fFade <= 0)
        rsCurrent.dwFade = FADE_OUT_DONE;
    // A step can overshoot, say from 0.9 to 1.15, and the cover's alpha of 1 - fFade must stay
    // between 0 and 1.
    rsCurrent.fFade = std::clamp(rsCurrent.fFade, 0.0f, 1.0f);
}

// fFade is how much of the picture shows: 1 leaves it clear, 0 covers it with the fade colour. It
// is drawn before it is stepped, so a fade-in from 0 starts with a full cover. In a done state it
// no longer moves.
void DrawFade()
{
    EndFinishedFade();
    SetFullViewport(dwWindowW, dwWindowH);
    const COverlayScope overlay;
    FillRect(GetScreenRect(), WithAlpha(rsCurrent.dwFadeColor, FloatToByte(1 - rsCurrent.fFade)));

    const float fStep = rsCurrent.fFadeStep * OSEnv.fFI;
    if (rsCurrent.dwFade == FADE_IN)
        rsCurrent.fFade += fStep;
    else if (rsCurrent.dwFade == FADE_OUT)
        rsCurrent.fFade -= fStep;
}

void CopyTargetToWindow()
{
    tagITEXINFO* pTarget = GetVirtualScreenTarget();
    if (!pTarget)
        return;
    // The target must stop being drawn into before it can serve as the texture of the quad below.
    PopRenderTarget(pTarget);
    const POINT size = GetClientSize();
    SetFullViewport(size.x, size.y);

    // The target is opaque, so it needs no blending. Were it shown red for being uncompressed, all else would be too.
    const COverlayScope overlay;
    const CBlendScope unblended(BLEND_NONE);
    const CScopedValue asItIs(rsCurrent.bCompressedOnly, false);
    DrawQuad2D(pTarget, GetScreenRect(), UV_FLIPPED);
}

void SaveRequestedScreenshot()
{
    // ReadFramePixels takes the same size, so the picture is not scaled.
    const POINT size = GetClientSize();
    SaveScreenshot(JoinPath(szLocalDir, MakeTimestampName(), ".png"), size.x, size.y);
}
} // namespace

void BeginFrame(uint32_t dwFlags)
{
    // This comes before the clear, which takes its viewport from the current target.
    if (HasDipSwitch(DIPSW_VIRTUAL_SCREEN))
        PushRenderTarget(GetVirtualScreenTarget());
    SetScreenViewportTerms();
    ResetCounters();
    SetVertexAttribMask(VTX_LAYOUT_MESH, true);
    if (!(dwFlags & FRAME_NO_CLEAR))
        ClearFrame();
    if (rsCurrent.bVirtualScreen)
        SetScissorRect(false);
}

void ClearFrame()
{
    const tagITEXINFO* pTarget = GetCurrentRenderTarget();
    SetFullViewport(pTarget ? pTarget->dwWidth : dwWindowW, pTarget ? pTarget->dwHeight : dwWindowH);
    glClearColor(vFogRGBA.x, vFogRGBA.y, vFogRGBA.z, vFogRGBA.w);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (rsCurrent.bVirtualScreen && htexVirtualBg)
    {
        // The screen's rectangle fills the viewport, whether the screen is now the window or the virtual one.
        SetFullViewport(dwWindowW, dwWindowH);
        BindTexture(0, htexVirtualBg);
        DrawScreenQuad(GetScreenRect(), {vVirtualUV0.x, vVirtualUV0.y, vVirtualUV1.x, vVirtualUV1.y}, dwVirtualColor);
    }
}

void BeginScene()
{
    ResetTextQueues();
    // bNoPostFX must keep its value until RenderOverlays, or a bloom scene is begun but not
    // applied, or the reverse.
    if (!rsCurrent.bNoPostFX)
        BeginBloomScene();
}

void RenderOverlays()
{
    if (!rsCurrent.bNoPostFX)
        ApplyBloom();
    DrawMessageBox();

    // The message box belongs to the virtual screen. What follows covers the window, so the clip
    // and viewport are replaced first.
    SetScissorRect(false);
    SetVertexAttribMask(VTX_LAYOUT_SPRITE);
    UnbindVertexBuffers();
    ApplyWindowViewport();
    if (rsCurrent.dwFade != FADE_NONE)
        DrawFade();
    if (OSEnv.pfnOverlay)
        OSEnv.pfnOverlay();
    DrawStatsOverlay();
    DrawDebugMenu();
    EndTextFrame();
}

void EndFrame()
{
    // The flip time includes the copy and a screenshot. A screenshot request is cleared as it is
    // read, so it gives one attempt even if saving fails.
    const uint64_t qwStart = GetTimeMicros();
    if (HasDipSwitch(DIPSW_VIRTUAL_SCREEN))
        CopyTargetToWindow();
    // Presenting leaves the buffer undefined.
    if (std::exchange(rsCurrent.bScreenshot, false))
        SaveRequestedScreenshot();
    PresentFrame();
    OSEnv.qwFlipTime += GetTimeMicros() - qwStart;

    UpdateFrameTimer();
    ++OSEnv.dwFrames;
}
