#include "Common/Interface/Alerts/Notice.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Maths/Curves.h"
#include "Common/Interface/Alerts/MessageBox.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Device/Viewport.h"
#include "Common/Render/Hooks.h"
#include "Common/Render/Text/Print.h"

CText<1024> szNotice;
double fNoticeTime = 0;
bool bNotice = false;

namespace
{
constexpr float NOTICE_SECONDS = 5;
constexpr float BRIGHTEST_AT_SECONDS = 0.5f;
/// From the bottom edge to the top of the text, in its own heights.
constexpr float NOTICE_RISE = 1.25f;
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

    const CRenderStateScope state(GetOverlayState(BLEND_ADD));
    const CFontScope font(GetMessageBoxFont());
    const tagVEC2 vSize = ToVec2(MeasureTextSize(szNotice));
    const uint32_t dwColor = WithAlpha(COLOR_WHITE, FloatToByte(PopInCurve(fAge, 1 / BRIGHTEST_AT_SECONDS)));
    PrintText((fVpRight - vSize.x) / 2, fVpTop - NOTICE_RISE * vSize.y, dwColor, szNotice);
}
