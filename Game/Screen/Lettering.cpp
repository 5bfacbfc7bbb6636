/*
 * Places wrapped or centred texts by the size of the screen or of a panel, measuring them in
 * whichever font is current.
 */
#include "Game/Screen/Lettering.h"

#include "Common/Render/Device/Viewport.h"
#include "Game/Setup/Assets.h"

CUiText Wrapped(CUiText szText, float fWidth)
{
    WrapText(szText.Buffer(), fWidth);
    return szText;
}

void PrintLabel(tagVEC2 vCenter, uint32_t dwColor, std::string_view text)
{
    PrintTextCentered(vCenter, dwColor, text, true);
}

void PrintHeading(const CUiText& szText, const tagFRECT& rcPanel, uint32_t dwColor, float fWidthPart)
{
    PrintTextCenteredX(rcPanel.Center().x, rcPanel.top + rcPanel.Height() / 8, dwColor,
                       Wrapped(szText, fWidthPart * rcPanel.Width()));
}

void PrintFooter(std::string_view text, float fAcross, uint32_t dwColor, float fHeights)
{
    // On a screen 1080 high, a text 40 high with fHeights 1.25 is put at 1080 - 50 = 1030.
    const tagVEC2 vScreen = GetScreenSize();
    PrintTextCenteredX(fAcross * vScreen.x, vScreen.y - fHeights * MeasureText(text).fHeight, dwColor, text);
}

void PrintTapToContinue(float fRoom, float fAcross, uint32_t dwColor)
{
    // The font is set first, because the wrapping and the footer's measuring both depend on it.
    const CFontScope font(pFontDialog.get());
    PrintFooter(Wrapped(Translate("Tap to continue..."), TEXT_WIDTH * fRoom), fAcross, dwColor);
}
