/*
 * Runs a modal box: `ShowMessageBox` keeps the box on its own stack, publishes it through
 * `pOpenBox` and steps frames in a nested loop. In each of those frames `DrawMessageBox` draws the
 * box, takes its input and moves its fade. An answer only turns the fade around; when the box has
 * faded out, the flags that keep the loop going are cleared. The style and the title outlive a
 * box, everything else goes with it.
 */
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
constexpr tagVEC2 BUTTON_SIZE = {0.125f, 0.0625f};
// Three quarters of a button's height above the panel's bottom, so a quarter of it stays free
// below: the middle is at 0.603125, the lower edge at 0.634375 and the panel ends at 0.65.
constexpr float BUTTON_MIDDLE = PANEL.bottom - 0.75f * BUTTON_SIZE.y;
constexpr float HELD_INSET = 1.0f / 512;

constexpr float TITLE_TOP = 1.025f; ///< Times the panel's.
constexpr float TEXT_MIDDLE = 0.4f; ///< Of the way down the panel.
constexpr float HELD_CAPTION_SCALE = 0.9f;
constexpr uint32_t DARKENING = WithAlpha(COLOR_BLACK, 192);

tagMSGBOXSTYLE MsgStyle;
/// A box of an unknown kind keeps the title of the one before.
CText<256> szMsgTitle;

// Across the panel from 0.3 to 0.7, 0.25 puts the button's middle at 0.4 and 0.75 puts it at 0.6.
tagFRECT ButtonAt(float fAcrossPanel)
{
    return RectAround({LerpF(PANEL.left, PANEL.right, fAcrossPanel), BUTTON_MIDDLE}, BUTTON_SIZE);
}

bool AcceptsOnTheRight()
{
    return (OSEnv.dwPlatform & PLATFORM_SWAPPED_BUTTONS) != 0;
}

class CMessageBox
{
public:
    /// The text is copied first, since it may lie in the buffer that the next look-up overwrites.
    CMessageBox(std::string_view text, int32_t iTitleKind, int32_t iButtons)
        : szMsgText(text), dwMsgTitleKind(iTitleKind), dwMsgButtons(iButtons)
    {
        ChooseTitle();
        ChooseCaptions();
        // Wrapping measures the text, so it needs the same font and flags that `Draw` sets later;
        // with others the lines would not fit the width.
        const CFontScope font(GetMessageBoxFont(), 1, MsgStyle.dwFontFlags);
        WrapText(szMsgText.Buffer(), MsgStyle.fTextWidth * GetScreenSize().x);
    }

    void Draw() const
    {
        const CBlendScope blended(BLEND_ALPHA);
        const C2DScope view;
        const CFontScope font(GetMessageBoxFont(), 1, MsgStyle.dwFontFlags);
        FillRect(GetScreenRect(), Faded(DARKENING));
        pMsgPanel->DrawRect(PANEL, Faded(MsgStyle.dwPanelColor));

        // The panel and the buttons are drawn in fractions of the screen but text in pixels, hence
        // the stretched copy.
        const tagFRECT rc = Stretched(PANEL, GetScreenSize());
        const uint32_t dwTextColor = Faded(MsgStyle.dwTextColor);
        PrintTextCenteredX(rc.Center().x, rc.top * TITLE_TOP, dwTextColor, szMsgTitle);
        PrintTextCentered({rc.Center().x, LerpF(rc.top, rc.bottom, TEXT_MIDDLE)}, dwTextColor, szMsgText);
        DrawButton(FirstButton(), szMsgButton1);
        DrawButton(SecondButton(), szMsgButton2);
    }

    /// Back answers as the button that declines does, or as the only one. A press of it while the box is up is the
    /// box's, even while it goes, so that nothing under the box sees it.
    void TakeInput()
    {
        const bool bBack = std::exchange(OSEnv.dwKeyBack, 0) == 1;
        // The box has been answered and is fading out. Leaving here keeps the callback from
        // running twice.
        if (fMsgAlphaTarget == 0)
            return;
        const bool bTapped = IsTap(pInput->Drag[0]);
        const bool bMsgButton1 = bTapped && IsUnderPointer(FirstButton());
        const bool bMsgButton2 = bTapped && HasTwoButtons() && IsUnderPointer(SecondButton());
        // Back wins over a tap in the same frame. Only the accepting one of two buttons gives 1:
        // the left one as a rule, the right one on platforms with swapped buttons. A lone "OK"
        // gives 0, like a refusal.
        if (bBack)
            Answer(0);
        else if (bMsgButton1 || bMsgButton2)
            Answer(HasTwoButtons() && (AcceptsOnTheRight() ? bMsgButton2 : bMsgButton1) ? 1 : 0);
    }

    /// False once the box has faded out.
    bool Animate()
    {
        const float fStep = rsCurrent.fFadeStep * OSEnv.fFI;
        // Clamping the target to one step around the present value moves towards it without
        // overshooting: from 0.95 with a step of 0.1 the result is exactly 1. `IsUnderPointer`
        // compares with 1 and relies on that.
        fMsgAlpha = std::clamp(fMsgAlphaTarget, fMsgAlpha - fStep, fMsgAlpha + fStep);
        // The target counts too, since a new box starts at 0 and would otherwise end at once if
        // the first step were 0.
        return fMsgAlpha > 0 || fMsgAlphaTarget > 0;
    }

private:
    /// Any other kind has "OK" alone.
    bool HasTwoButtons() const { return dwMsgButtons == MSGBOX_YES_NO || dwMsgButtons == MSGBOX_OK_CANCEL; }
    tagFRECT FirstButton() const { return ButtonAt(HasTwoButtons() ? 0.25f : 0.5f); }
    static tagFRECT SecondButton() { return ButtonAt(0.75f); }

    void ChooseTitle() const
    {
        if (dwMsgTitleKind == MSGBOX_INFO)
            szMsgTitle = AppInfo.szCode;
        else if (dwMsgTitleKind == MSGBOX_NOTE)
            szMsgTitle = LookupText("Info", true);
        else if (dwMsgTitleKind == MSGBOX_QUESTION)
            szMsgTitle = LookupText("Question", true);
        else if (dwMsgTitleKind == MSGBOX_ERROR)
            szMsgTitle = LookupText("Error!", true);
    }

    void ChooseCaptions()
    {
        const bool bYesNo = dwMsgButtons == MSGBOX_YES_NO;
        szMsgButton1 = LookupText(bYesNo ? "Yes" : "OK", true);
        if (!HasTwoButtons())
            return;
        // The captions start with the accepting one on the left. The swap has to follow the same
        // test as `TakeInput`, or a button would give the other one's answer.
        szMsgButton2 = LookupText(bYesNo ? "No" : "Cancel", true);
        if (AcceptsOnTheRight())
            std::swap(szMsgButton1, szMsgButton2);
    }

    // The result is stored before the callback runs. The box is still open at that point, so a
    // callback that calls `ShowMessageBox` gets no second box while `OSEnv.bMsgBox` remains set.
    void Answer(int32_t iResult)
    {
        fMsgAlphaTarget = 0;
        OSEnv.iMsgBoxResult = iResult;
        if (OSEnv.pfnMsgBox)
            OSEnv.pfnMsgBox(OSEnv.iMsgBoxResult);
    }

    uint32_t Faded(uint32_t dwColor) const { return FadedColor(dwColor, fMsgAlpha); }

    /// Never while the box appears or goes.
    bool IsUnderPointer(const tagFRECT& rcButton) const
    {
        return fMsgAlpha == 1 && fMsgAlphaTarget == 1 && PointInRectF(pInput->Drag[0].vLast, rcButton);
    }

    void DrawButton(tagFRECT rc, std::string_view caption) const
    {
        if (caption.empty())
            return;
        // A held button shrinks by the same inset on opposite sides, so its centre and the caption
        // stay where they are.
        const bool bHeld = pInput->Drag[0].bDown && IsUnderPointer(rc);
        if (bHeld)
            InflateRectF(rc, -HELD_INSET, -HELD_INSET);
        pMsgButton->DrawRect(rc, Faded(MsgStyle.dwPanelColor));
        const CFontScope font(pCurFont, bHeld ? HELD_CAPTION_SCALE : 1);
        PrintTextCentered(Stretched(rc, GetScreenSize()).Center(), Faded(MsgStyle.dwTextColor), caption, true);
    }

    // Longer text is cut at 1023 bytes. The wrapping works inside this same buffer.
    CText<1024> szMsgText;
    uint32_t dwMsgTitleKind;
    uint32_t dwMsgButtons;
    CText<32> szMsgButton1;
    CText<32> szMsgButton2; ///< Empty where there is no second button.
    std::unique_ptr<CNineSlice> pMsgPanel = std::make_unique<CNineSlice>("Data/Res/Tex/Msg");
    std::unique_ptr<CNineSlice> pMsgButton = std::make_unique<CNineSlice>("Data/Res/Tex/Btn");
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
    // A call made while a box is open is dropped: its callback never runs and the result of the
    // open box is left alone.
    if (OSEnv.bMsgBox)
        return;
    CMessageBox box(text, iTitleKind, iButtons);
    // Stays -1 until a button or Back answers.
    OSEnv.iMsgBoxResult = -1;
    OSEnv.pfnMsgBox = pfnResult;

    // Declared after the box and therefore destroyed before it, while the object that `pOpenBox`
    // points to still exists.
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
    // Only the flags change here. The box itself belongs to `ShowMessageBox`, which destroys it on
    // return.
    if (!pOpenBox->Animate())
        OSEnv.bMsgBox = OSEnv.bModal = false;
}

void ResetAlerts()
{
    SetMessageBoxStyle({});
    ResetLoadingScreen();
}
