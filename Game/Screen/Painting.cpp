/*
 * Wraps a frame around a screen's own drawing function and gives that function its common means:
 * camera, clipping, bloom, colours and textured rectangles. RenderFrame opens the frame, lets the
 * function draw, and puts the overlays on top before it ends the frame. The two scopes work by
 * lifetime, so what they affect is what is drawn before they are destroyed.
 */
#include "Game/Screen/Painting.h"

#include "Common/Render/Frame/Frame.h"
#include "Common/Render/Targets/Bloom.h"
#include "Game/Screen/LevelItem.h"
#include "Game/Setup/Tuning.h"

namespace
{
constexpr uint32_t SHADOW_COLOR = 0x80000000;

tagFRECT ToFractions(const tagFRECT& rc)
{
    // The clip is handed on in fractions: on a screen 1024 wide, a left edge at 256 becomes 0.25.
    const tagVEC2 vScreen = GetScreenSize();
    return {rc.left / vScreen.x, rc.top / vScreen.y, rc.right / vScreen.x, rc.bottom / vScreen.y};
}
} // namespace

void RenderFrame(PFNFRAME pfnDraw)
{
    BeginFrame();
    BeginScene();
    if (pfnDraw)
        pfnDraw();
    RenderOverlays();
    EndFrame();
}

CBloomScope::CBloomScope()
{
    BeginBloomScene();
}

CBloomScope::~CBloomScope()
{
    ApplyBloom();
}

CClipScope::CClipScope(const tagFRECT& rc) : CScissorScope(ToFractions(rc)) {}

void SetCamera(tagVEC2 vCenter, float fZoom)
{
    Set2DCamera(vCenter, {fZoom, fZoom});
}

void ResetCamera()
{
    SetCamera({0.5f, 0.5f}, 1);
}

uint32_t Faded(uint32_t dwColor, float fOpacity)
{
    return WithAlpha(dwColor, FloatToByte(fOpacity));
}

float Pulse(float fClock, float fMiddle)
{
    // A middle of 0.75 swings between 0.5 and 1. Below 0.5 the low end would be negative.
    return fMiddle + (1 - fMiddle) * std::sin(fClock);
}

uint32_t HintColor(const tagLEVELITEM& item)
{
    return Faded(PackColor(Tuning.Hint.c), Pulse(item.fHintTime, 0.5f));
}

void StepHint(tagLEVELITEM& item)
{
    item.fHintTime += OSEnv.fFI * Tuning.Hint.fSpeed;
}

tagVEC2 ImageSize(const tagITEXINFO* pTexture)
{
    if (!pTexture)
        return {};
    // fU and fV are the parts of the texture that the picture fills: 256 pixels with fU 0.75 give
    // a width of 192.
    return {static_cast<float>(pTexture->dwWidth) * pTexture->fU,
            static_cast<float>(pTexture->dwHeight) * pTexture->fV};
}

void DrawImage(tagITEXINFO* pTexture, const tagFRECT& rc, uint32_t dwColor, float fPart)
{
    if (pTexture)
        DrawQuad2D(pTexture, BoxToRect(rc.left, rc.top, rc.Width() * fPart, rc.Height()),
                   {0, 0, pTexture->fU * fPart, pTexture->fV}, dwColor);
}

void DrawShadow(tagITEXINFO* pTexture, tagFRECT rc, tagVEC2 vOffset)
{
    OffsetRectF(rc, vOffset.x, vOffset.y);
    DrawImage(pTexture, rc, SHADOW_COLOR);
}

void DrawItem(const tagLEVELITEM& item, uint32_t dwColor)
{
    DrawImage(item.htexImage.get(), ToRectF(item.rcItem), dwColor);
}

void DimScreen(float fFade, float fFullAlpha)
{
    // Half a fade with the default alpha gives 0.5 * 192 = 96. The product must stay within 0 to
    // 255 to fit the byte.
    FillRect(GetScreenRect(), WithAlpha(COLOR_BLACK, static_cast<uint8_t>(TruncToInt(fFade * fFullAlpha))));
}
