/*
 * Draws whole frames of a background, a picture and a captioned progress bar at moments when no
 * other code draws frames. Showing the screen loads the textures, sets the progress to 0 and draws
 * once; afterwards the caller raises `fLoadingProgress` and asks for another frame. `htexProgress`
 * doubles as the sign that the screen is up, so drawing does nothing before the textures are
 * loaded or after a reset.
 */
#include "Common/Interface/Alerts/LoadingScreen.h"

#include "Common/Core/Config/Language.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Strings/Encoding.h"
#include "Common/Render/Device/Fog.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Device/Viewport.h"
#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Frame/Frame.h"
#include "Common/Render/Text/Print.h"

float fLoadingProgress = 0;
tagITEXINFO* htexLoadingBackground = nullptr;

namespace
{
constexpr float BACKGROUND_SIDE = 512;
constexpr tagFRECT BACKGROUND_UV = {0.005f, 0.005f, 0.995f, 0.995f};
constexpr float PICTURE_SIDE = 128;
constexpr uint32_t EMPTY_BAR_COLOR = WithAlpha(COLOR_WHITE, 0x40);
constexpr float CAPTION_SCALE = 0.7f;
constexpr float CAPTION_GAP = 4;

CTextureHandle htexProgress;
CTextureHandle htexPicture;

// Text from a table that is not UTF-8 is converted into a buffer twice the size, since one
// code-page byte can become several in UTF-8. Without a text table the caption is empty.
CText<512> GetCaption()
{
    CText<256> szStored;
    if (pTexts)
        pTexts->GetString(OSEnv.szLang, "IDS_LOADING", "", szStored.Buffer());
    CText<512> szCaption = szStored;
    if (pTexts && !pTexts->bUtf8)
        CodePageToUtf8(szStored, szCaption.Buffer());
    return szCaption;
}

void DrawCentered(tagITEXINFO* pTexture, tagVEC2 vCenter, float fSide, const tagFRECT& rcUV)
{
    if (!pTexture)
        return;
    BindTexture(0, pTexture);
    DrawQuadPixelsUp(vCenter, {fSide, fSide}, rcUV);
}

/// One pixel high, above its left end.
void DrawBar(tagVEC2 vStart, float fLength, uint32_t dwColor)
{
    BindTexture(0, htexProgress.get());
    // The quad is placed by its centre: a bar of 128 from (10, 64) has its centre at (74, 64.5)
    // and covers the heights 64 to 65.
    DrawQuadPixelsUp({vStart.x + fLength / 2, vStart.y + 0.5f}, {fLength, 1}, UV_WHOLE, dwColor);
}

void DrawLoadingParts()
{
    const CRenderStateScope state(GetOverlayState());
    const CNoFogScope noFog;
    // Heights count up from the bottom. The centre is a full side from both edges, which leaves
    // half a side, 64 pixels, free around the corner.
    const tagVEC2 vPicture = {fVpRight - PICTURE_SIDE, fVpBottom + PICTURE_SIDE};
    DrawCentered(htexLoadingBackground, GetScreenRect().Center(), BACKGROUND_SIDE, BACKGROUND_UV);
    DrawCentered(htexPicture.get(), vPicture, PICTURE_SIDE, GetPictureUV(htexPicture.get()));

    const tagVEC2 vBar = {vPicture.x - PICTURE_SIDE / 2, vPicture.y - PICTURE_SIDE / 2};
    DrawBar(vBar, PICTURE_SIDE, EMPTY_BAR_COLOR);
    if (fLoadingProgress != 0)
        DrawBar(vBar, PICTURE_SIDE * fLoadingProgress, COLOR_WHITE);

    const CFontScope font(pCurFont, CAPTION_SCALE);
    // Text heights count down from the top, so the bar's is turned over. With a viewport from 0 to
    // 768 the bar is at 64 and the caption at 768 - 64 + 4 = 708, just under it.
    PrintTextCenteredX(vPicture.x, fVpTop - vBar.y + CAPTION_GAP, COLOR_WHITE, GetCaption());
}
} // namespace

void ShowLoadingScreen(bool bAlt)
{
    ShowLoadingScreenWith(bAlt ? "data/res/tex/loadn.tga" : "data/res/tex/loadm.tga");
}

void ShowLoadingScreenWith(std::string_view picture)
{
    htexProgress = LoadTexture("data/res/tex/progress.tga");
    htexPicture = LoadTexture(picture);
    fLoadingProgress = 0;
    DrawLoadingScreen();
}

void DrawLoadingScreen()
{
    if (!htexProgress)
        return;
    BeginFrame();
    BeginScene();
    DrawLoadingParts();
    RenderOverlays();
    EndFrame();
}

void EndLoadingScreen()
{
    fLoadingProgress = 1;
    DrawLoadingScreen();
    ResetLoadingScreen();
}

void ResetLoadingScreen()
{
    htexProgress.reset();
    htexPicture.reset();
    // Only forgotten, not released, because the caller owns it.
    htexLoadingBackground = nullptr;
}

void PresentTwoFrames(uint32_t dwFlags)
{
    const CNoFogScope noFog;
    for (int i = 0; i < 2; ++i)
    {
        BeginFrame(dwFlags);
        BeginScene();
        RenderOverlays();
        EndFrame();
    }
}
