#include "Common/Interface/Alerts/MessageBox.h"

#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Hooks.h"
#include "Common/Core/Input/Input.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Core/Services/Modal.h"
#include "Common/Interface/Alerts/LoadingScreen.h"
#include "Common/Interface/NineSlice/NineSlice.h"
#include "Common/Render/Device/Viewport.h"
#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Draw/View2D.h"
#include "Common/Render/Hooks.h"
#include "Common/Render/Text/Print.h"

namespace
{
// In fractions of the screen.
constexpr tagFRECT PANEL = {0.3f, 0.35f, 0.7f, 0.65f};
constexpr float TITLE_TOP = PANEL.top * 1.025f;
constexpr float TEXT_MIDDLE = PANEL.top + PANEL.Height() * 0.4f;
constexpr tagVEC2 BUTTON_SIZE = {0.125f, 0.0625f};
constexpr float BUTTON_MIDDLE = PANEL.bottom - 0.75f * BUTTON_SIZE.y;
constexpr float HELD_INSET = 1.0f / 512;

constexpr float HELD_CAPTION_SCALE = 0.9f;
constexpr uint32_t DARKENING = WithAlpha(COLOR_BLACK, 192);

struct tagMSGBUTTON
{
    CText<32> szCaption; ///< Empty where there is no button.
    int32_t iResult = 0;
    tagFRECT rc;
};

using CMsgButtons = std::array<tagMSGBUTTON, 2>;

tagMSGBOXSTYLE MsgStyle;
/// A box of an unknown kind keeps the title of the one before.
CText<256> szMsgTitle;

void ChooseTitle(int32_t iKind)
{
    if (iKind == MSGBOX_INFO)
        szMsgTitle = AppInfo.szCode;
    else if (iKind == MSGBOX_NOTE)
        szMsgTitle = LookupText("Info", true);
    else if (iKind == MSGBOX_QUESTION)
        szMsgTitle = LookupText("Question", true);
    else if (iKind == MSGBOX_ERROR)
        szMsgTitle = LookupText("Error!", true);
}

tagMSGBUTTON MakeButton(std::string_view caption, int32_t iResult, float fAcrossPanel)
{
    const tagVEC2 vCenter = {LerpF(PANEL.left, PANEL.right, fAcrossPanel), BUTTON_MIDDLE};
    return {LookupText(caption, true), iResult, RectAround(vCenter, BUTTON_SIZE)};
}

CMsgButtons MakeButtons(int32_t iKind)
{
    if (iKind != MSGBOX_YES_NO && iKind != MSGBOX_OK_CANCEL)
        return {MakeButton("OK", 0, 0.5f)};
    const float fAccept = OSEnv.dwPlatform & PLATFORM_SWAPPED_BUTTONS ? 0.75f : 0.25f;
    return {MakeButton(iKind == MSGBOX_YES_NO ? "Yes" : "OK", 1, fAccept),
            MakeButton(iKind == MSGBOX_YES_NO ? "No" : "Cancel", 0, 1 - fAccept)};
}

tagVEC2 ToPixels(tagVEC2 vFraction)
{
    return {vFraction.x * GetScreenSize().x, vFraction.y * GetScreenSize().y};
}

class CMessageBox
{
public:
    CMessageBox(std::string_view text, int32_t iButtons) : szMsgText(text), Buttons(MakeButtons(iButtons))
    {
        const CFontScope font(GetMessageBoxFont(), 1, MsgStyle.dwFontFlags);
        WrapText(szMsgText.Buffer(), MsgStyle.fTextWidth * GetScreenSize().x);
    }

    void Draw() const
    {
        const CBlendScope blended(BLEND_ALPHA);
        const C2DScope view;
        const CFontScope font(GetMessageBoxFont(), 1, MsgStyle.dwFontFlags);
        FillRect(GetScreenRect(), Faded(DARKENING));
        MsgPanel.DrawRect(PANEL, Faded(MsgStyle.dwPanelColor));

        const tagVEC2 vTitle = ToPixels({PANEL.Center().x, TITLE_TOP});
        PrintTextCenteredX(vTitle.x, vTitle.y, Faded(MsgStyle.dwTextColor), szMsgTitle);
        PrintTextCentered(ToPixels({PANEL.Center().x, TEXT_MIDDLE}), Faded(MsgStyle.dwTextColor), szMsgText);
        for (const tagMSGBUTTON& button : Buttons)
            DrawButton(button);
    }

    void TakeInput()
    {
        for (const tagMSGBUTTON& button : Buttons)
        {
            if (pInput->Drag[0].bReleased && IsUnderPointer(button))
                return Answer(button.iResult);
        }
    }

    /// False once the box has faded out.
    bool Animate()
    {
        const float fStep = rsCurrent.fFadeStep * OSEnv.fFI;
        fMsgAlpha = std::clamp(fMsgAlphaTarget, fMsgAlpha - fStep, fMsgAlpha + fStep);
        return fMsgAlpha > 0 || fMsgAlphaTarget > 0;
    }

private:
    uint32_t Faded(uint32_t dwColor) const
    {
        return WithAlpha(dwColor, static_cast<uint8_t>(RoundFloat(AlphaOf(dwColor) * fMsgAlpha)));
    }

    /// Never while the box appears or goes.
    bool IsUnderPointer(const tagMSGBUTTON& button) const
    {
        return fMsgAlpha == 1 && fMsgAlphaTarget == 1 && PointInRectF(pInput->Drag[0].vLast, button.rc);
    }

    void DrawButton(const tagMSGBUTTON& button) const
    {
        if (button.szCaption.Empty())
            return;
        const bool bHeld = pInput->Drag[0].bDown && IsUnderPointer(button);
        tagFRECT rc = button.rc;
        if (bHeld)
            InflateRectF(rc, -HELD_INSET, -HELD_INSET);
        MsgButton.DrawRect(rc, Faded(MsgStyle.dwPanelColor));
        const CFontScope font(pCurFont, bHeld ? HELD_CAPTION_SCALE : 1);
        PrintTextCentered(ToPixels(rc.Center()), Faded(MsgStyle.dwTextColor), button.szCaption, true);
    }

    void Answer(int32_t iResult)
    {
        fMsgAlphaTarget = 0;
        OSEnv.iMsgBoxResult = iResult;
        if (OSEnv.pfnMsgBox)
            OSEnv.pfnMsgBox(iResult);
    }

    CText<1024> szMsgText;
    CMsgButtons Buttons;
    CNineSlice MsgPanel{"Data/Res/Tex/Msg"};
    CNineSlice MsgButton{"Data/Res/Tex/Btn"};
    float fMsgAlpha = 0;
    float fMsgAlphaTarget = 1;
};

/// It belongs to the call that waits for it.
CMessageBox* pOpenBox = nullptr;
} // namespace

void SetMessageBoxStyle(const tagMSGBOXSTYLE& style)
{
    MsgStyle = style;
}

tagFONTINFO* GetMessageBoxFont()
{
    return IsFontLoaded(MsgStyle.pFont) ? MsgStyle.pFont : nullptr;
}

void ShowMessageBox(std::string_view text, int32_t iTitleKind, int32_t iButtons, PFNRESULT pfnResult)
{
    if (OSEnv.bMsgBox)
        return;
    // The text goes first, since it may lie in the buffer that the next look-up overwrites.
    CMessageBox box(text, iButtons);
    ChooseTitle(iTitleKind);
    OSEnv.iMsgBoxResult = -1;
    OSEnv.pfnMsgBox = pfnResult;

    const CScopedValue shown(pOpenBox, &box);
    const CScopedValue open(OSEnv.bMsgBox, true);
    ResetFrameTimer();
    RunModalLoop(OSEnv.pfnUpdate, OSEnv.pfnRender, true);
}

void DrawMessageBox()
{
    if (!pOpenBox)
        return;
    pOpenBox->Draw();
    pOpenBox->TakeInput();
    if (!pOpenBox->Animate())
        OSEnv.bMsgBox = OSEnv.bModal = false;
}

void ResetAlerts()
{
    SetMessageBoxStyle({});
    ResetLoadingScreen();
}
