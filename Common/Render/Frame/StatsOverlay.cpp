/*
 * Formats the counters and times of the frame as text, and draws them and one chosen texture over
 * the picture. FormatStats picks the text by OSEnv.dwShowInfo, and DrawStatsOverlay prints it
 * before it calls the viewer, which also works while the text is off. The counters in rsCurrent
 * cover the frame up to the moment of formatting, since BeginFrame zeroes them.
 */
#include "Common/Render/Frame/StatsOverlay.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Input/Input.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Core/Memory/Memory.h"
#include "Common/Render/Device/Fog.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Device/Viewport.h"
#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Targets/RenderTarget.h"
#include "Common/Render/Text/Fonts.h"
#include "Common/Render/Text/Print.h"
#include "Common/Render/Textures/GeneratedTextures.h"

namespace
{
constexpr uint32_t STATS_COLOR = 0xff00ffff;
constexpr float TILE_HEIGHT = 256;
constexpr float TILE_MARGIN = 8;

int32_t TrianglesPerSecond()
{
    return TruncToInt(rsCurrent.dwTris * OSEnv.fFPS);
}

// The share of one frame at the reference rate. Were that 50 frames a second, a frame would have
// 20000 microseconds, and 5000 would give 25 percent. A result above 100 is longer than a whole
// frame.
double ToFramePercent(uint64_t qwMicros)
{
    return qwMicros * 100.0 / (1'000'000 / fRefFPS);
}

CStatsText FormatInputStats()
{
    const auto& [first, second] = pInput->Drag;
    const tagPAD& pad = pInput->Pad;
    // Values and format codes pair up by position, so a new value goes into both lists at the same
    // place.
    return CStatsText::Formatted(
        "fps: %.2f, fFI: %.4f, tris: %d, tps: %d\nKeys: %08x\nPnt: %d%d%d%d%d (%d, %d) (%d %d) (%d %d) (%d %d)\n"
        "Delta: (%.2f %.2f) (%.2f %.2f)\nScale: %.2f\nPad: (%.2f, %.2f) (%.2f, %.2f, %.2f, %.2f)\n"
        "Acc: (%.2f, %.2f %.2f)\nTime: %.2f",
        OSEnv.fFPS, OSEnv.fFI, rsCurrent.dwTris, TrianglesPerSecond(), pad.dwButtons, first.bDown, first.bReleased,
        second.bDown, second.bReleased, pInput->bDoubleTap, first.ptLast.x, first.ptLast.y, first.ptPress.x,
        first.ptPress.y, second.ptLast.x, second.ptLast.y, second.ptPress.x, second.ptPress.y, first.vSpeed.x,
        first.vSpeed.y, second.vSpeed.x, second.vSpeed.y, pInput->fZoom, pad.fStickX, pad.fStickY, pad.vStick.x,
        pad.vStick.y, pad.vStick.z, pad.vStick.w, pad.vAccel.x, pad.vAccel.y, pad.vAccel.z,
        static_cast<double>(pTimer->dwTicks) / pTimer->dwTicksPerSecond);
}

CStatsText FormatRendererStats()
{
    // The %lld codes take a long long, which uint64_t is not.
    const auto wide = [](uint64_t qwValue) { return static_cast<long long>(qwValue); };
    const tagRENDERSTATE& rs = rsCurrent;
    return CStatsText::Formatted(
        "fps: %.2f, fFI: %.4f\nallocs: %d\ntris: %d\ntris per second: %d\nmatrices: %d %d %d\nt changes: %d\n"
        "m changes: %d\ns changes: %d\nl changes: %d\nt data: %d\ngen: %.3f/%.3f\nmain: %lld (%.1f%%)\n"
        "flip: %lld (%.1f%%)\nmisc: %d %d %d %lld %lld",
        OSEnv.fFPS, OSEnv.fFI, OSEnv.dwAllocs.load(), rs.dwTris, TrianglesPerSecond(), rs.dwWorldSets, rs.dwViewSets,
        rs.dwProjSets, rs.dwTexBinds, rs.dwMatChanges, rs.dwStateChanges, rs.dwLightChanges, rs.dwTexBytes,
        ToMebibytes(GetMemStats().dwUsed), ToMebibytes(GetMemStats().dwFree), wide(OSEnv.qwMainTimeLast),
        ToFramePercent(OSEnv.qwMainTimeLast), wide(OSEnv.qwFlipTimeLast), ToFramePercent(OSEnv.qwFlipTimeLast),
        OSEnv.dwMisc[0], OSEnv.dwMisc[1], OSEnv.dwMisc[2], wide(OSEnv.qwMisc[0]), wide(OSEnv.qwMisc[1]));
}

tagFRECT GetViewerRect()
{
    const tagFRECT rcScreen = GetScreenRect();
    if (OSEnv.dwShowInfo == SHOW_INFO_LARGE_TEXTURE)
        return rcScreen;
    // The tile's shape follows OSEnv.fAspect, not the texture. On a screen of 960 by 640 with an
    // aspect of 1.5 it is 384 wide, and its corner lies at 960 - 384 - 8 = 568 and 640 - 256 - 8 =
    // 376.
    const float fWidth = TILE_HEIGHT * OSEnv.fAspect;
    return BoxToRect(rcScreen.right - fWidth - TILE_MARGIN, rcScreen.bottom - TILE_HEIGHT - TILE_MARGIN, fWidth,
                     TILE_HEIGHT);
}

void DrawTextureViewer(tagITEXINFO* pTexture)
{
    // GL leaves it undefined what a draw reads from the texture that it is drawing into.
    if (!pTexture || pTexture == GetCurrentRenderTarget())
        return;

    // GL stores the bottom row of a rendered picture first, so its v coordinates are swapped to
    // show it upright. Blending is off for these, so that the alpha they happen to hold does not
    // hide their colour.
    const bool bBottomUp = IsRenderTarget(pTexture) || (pTexture->dwFlags & TEXF_GENERATED);
    tagFRECT rcUV = GetPictureUV(pTexture);
    tagRENDERSTATE state = GetRenderState();
    // Without clamping, filtering at the border could mix in texels from the opposite edge.
    state.dwWrapS = state.dwWrapT = GL_CLAMP_TO_EDGE;
    if (bBottomUp)
    {
        std::swap(rcUV.top, rcUV.bottom);
        state.dwBlend = BLEND_NONE;
    }

    const CNoFogScope noFog;
    const CRenderStateScope stateScope(state);
    BindTexture(0, pTexture);
    DrawScreenQuad(GetViewerRect(), rcUV);
    if (pTexture == htexDepth)
        ClampTexture(pTexture);
}
} // namespace

CStatsText FormatStats()
{
    if (OSEnv.dwShowInfo == SHOW_INFO_OFF)
        return {};
    // SHOW_INFO_LARGE_TEXTURE also gets the renderer's text; it differs only in GetViewerRect.
    return OSEnv.dwShowInfo == SHOW_INFO_INPUT ? FormatInputStats() : FormatRendererStats();
}

void DrawStatsOverlay()
{
    if (OSEnv.dwShowInfo != SHOW_INFO_OFF)
    {
        SelectOverlayFont(true);
        PrintText(0, 0, STATS_COLOR, FormatStats());
        SelectOverlayFont(false);
    }
    // The setting counts from one, because 0 means no viewer: 1 shows the texture at index 0.
    if (OSEnv.dwShowTex != 0)
        DrawTextureViewer(GetTextureAt(OSEnv.dwShowTex - 1));
}
