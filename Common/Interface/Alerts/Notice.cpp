#include "Common/Interface/Alerts/Notice.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Interface/Alerts/MessageBox.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Device/Viewport.h"
#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Hooks.h"
#include "Common/Render/Text/Print.h"
#include "Common/Render/Textures/Texture.h"

#include <algorithm>

CText<1024> szNotice;
double fNoticeTime = 0;
bool bNotice = false;

namespace
{
constexpr float NOTICE_SECONDS = 5;
constexpr float POP_IN_SECONDS = 0.25f;
constexpr float FADE_OUT_SECONDS = 1;
/// From the bottom edge to the top of the text, in its own heights.
constexpr float NOTICE_RISE = 1.25f;
/// Behind the text, so that it reads as well over a light scene as over a dark one.
constexpr uint32_t PLATE_COLOR = WithAlpha(COLOR_BLACK, 176);
/// Around the text, in its heights.
constexpr float PLATE_MARGIN = 0.25f;

/// Full strength all along but for a quick pop-in and the fade of the last second, so that the line can be read for
/// as long as it shows.
float NoticeStrength(float fAge)
{
    return std::clamp(std::min(fAge / POP_IN_SECONDS, (NOTICE_SECONDS - fAge) / FADE_OUT_SECONDS), 0.0f, 1.0f);
}

void DrawPlate(tagFRECT rc, float fMargin, uint32_t dwColor)
{
    InflateRectF(rc, fMargin, fMargin);
    BindTexture(0, htexWhite);
    DrawScreenQuad(rc, UV_WHOLE, dwColor);
}
} // namespace

void InstallNotices()
{
    bNotice = false;
    OSEnv.pfnNotice = [](std::string_view text) {
        ShowDebugMessage("%.*s", static_cast<int>(text.size()), text.data());
    };
    OSEnv.pfnOverlay = DrawDebugMessage;
}

void ShowDebugMessage(const char* szFormat, ...)
{
    va_list args;
    va_start(args, szFormat);
    szNotice.FormatV(szFormat, args);
    va_end(args);
    fNoticeTime = GetTimeSeconds();
    bNotice = true;
}

void DrawDebugMessage()
{
    const auto fAge = static_cast<float>(GetTimeSeconds() - fNoticeTime);
    if (fAge > NOTICE_SECONDS && !OSEnv.bTextInput)
        bNotice = false;
    if (!bNotice)
        return;

    const CRenderStateScope state(GetOverlayState(BLEND_ALPHA));
    const CFontScope font(GetMessageBoxFont());
    const tagVEC2 vSize = ToVec2(MeasureTextSize(szNotice));
    const tagFRECT rcText = BoxToRect((fVpRight - vSize.x) / 2, fVpTop - NOTICE_RISE * vSize.y, vSize.x, vSize.y);
    const float fStrength = NoticeStrength(fAge);
    DrawPlate(rcText, PLATE_MARGIN * vSize.y, FadedColor(PLATE_COLOR, fStrength));
    PrintText(rcText.left, rcText.top, FadedColor(COLOR_WHITE, fStrength), szNotice);
}
