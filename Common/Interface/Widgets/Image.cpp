#include "Common/Interface/Widgets/Image.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Curves.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Core/Strings/Encoding.h"
#include "Common/Render/Device/Viewport.h"
#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Text/Print.h"

float fImageAnimSpeed = 0.05f;

namespace
{
constexpr float POP_OVERSHOOT = 1.1f;
constexpr float SCROLL_U_SPEED = 0.005f;
/// As fractions of the picture's size. A pressed picture lies half as high above its shadow.
constexpr tagVEC2 SHADOW_OFFSET = {0.02f, 0.03f};
constexpr std::string_view CURSOR = "_";

constexpr uint32_t HalfBright(uint32_t dwColor)
{
    return WithAlpha(dwColor >> 1 & 0x7f7f7f, AlphaOf(dwColor));
}
} // namespace

void CImage::Create(const tagIMAGEDESC& desc)
{
    dwId = desc.dwId;
    dwKind = desc.dwKind;
    dwFlags = desc.dwFlags;
    fTextX = desc.fTextX;
    fTextY = desc.fTextY;
    fTextScale = desc.fTextScale;
    SetText(desc.szText);
    for (size_t i = 0; i < IMG_STATE_COUNT; ++i)
    {
        aImages[i].pTexture = desc.szImages[i].Empty() ? nullptr : LoadTexture(desc.szImages[i]);
        ClampTexture(aImages[i].pTexture.get());
    }
}

void CImage::Release()
{
    CImage::Create({});
    dwState = IMG_STATE_NORMAL;
    bToggle = bHeld = false;
    rcBox = {};
    dwColor = COLOR_WHITE;
    aImages = {};
}

void CImage::Place(float x, float y, float fAspectFactor)
{
    rcBox = {x, y, x, y};
    for (tagIMGSLOT& slot : aImages)
    {
        if (!slot.pTexture)
            continue;
        const tagVEC2 vSize = CanvasToScreen(GetPictureSize(*slot.pTexture));
        slot.fX = x;
        slot.fY = y;
        slot.fW = vSize.x;
        slot.fH = vSize.y;
        slot.fU = slot.pTexture->fU;
        slot.fV = slot.pTexture->fV;
        ApplyAspectToSize(slot, fAspectFactor);
        rcBox.right = std::max(rcBox.right, x + slot.fW);
        rcBox.bottom = std::max(rcBox.bottom, y + slot.fH);
    }
}

void CImage::Move(float dx, float dy)
{
    OffsetRectF(rcBox, dx, dy);
    for (tagIMGSLOT& slot : aImages)
    {
        if (!slot.pTexture)
            continue;
        slot.fX += dx;
        slot.fY += dy;
    }
}

void CImage::ScaleSize(float fFactor)
{
    rcBox = BoxToRect(rcBox.left, rcBox.top, rcBox.Width() * fFactor, rcBox.Height() * fFactor);
    for (tagIMGSLOT& slot : aImages)
    {
        slot.fW *= fFactor;
        slot.fH *= fFactor;
    }
}

void CImage::ApplyAspectToImages(float fAspectFactor)
{
    for (tagIMGSLOT& slot : aImages)
        ApplyAspectToPoint(slot.fX, slot.fY, fAspectFactor);
}

const tagIMGSLOT& CImage::GetStateImage() const
{
    if (IsDisabled())
        return aImages[IMG_STATE_DISABLED];

    // A toggle that is being held shows the value that it is about to get.
    const bool bToggles = dwKind == IMG_KIND_CHECK || dwKind == IMG_KIND_RADIO;
    const bool bLit = bToggles ? bToggle != (bHeld && IsPressed()) : IsPressed();
    return aImages[bLit ? IMG_STATE_PRESSED : IMG_STATE_NORMAL];
}

void CImage::SetText(std::string_view text)
{
    szText.Assign(CutUtf8(text, szText.MAX_LENGTH));
}

bool CImage::HoldsLine(std::string_view text) const
{
    const CFontScope font(pCurFont, fTextScale * fDialogTextScale);
    return FitToWidth(WithCursor(text), LineRoom(GetRect())) == 1;
}

std::string CImage::WithCursor(std::string_view text) const
{
    std::string line(text);
    if (HasFlag(IMGF_CURSOR))
        line += CURSOR;
    return line;
}

float CImage::PopScale() const
{
    if (!HasFlag(IMGF_POPIN))
        return 1;
    return std::max(fAnimTime >= 1 ? 1.0f : 0.0f, PopInCurve(fAnimTime, 1) * POP_OVERSHOOT);
}

void CImage::Render(uint32_t dwTint)
{
    const float fPop = PopScale();
    const tagFRECT rc = Scaled(GetRect(), fPop);
    RenderPicture(rc, IsDisabled() ? HalfBright(dwTint) : dwTint);
    if (!szText.Empty() || HasFlag(IMGF_CURSOR))
        RenderText(rc, fPop, FadedAlpha(dwTint));
    fAnimTime += OSEnv.fFI * fImageAnimSpeed;
}

uint8_t CImage::FadedAlpha(uint32_t dwTint) const
{
    return IsDisabled() ? AlphaOf(dwTint) / 4 : AlphaOf(dwTint);
}

void CImage::RenderPicture(const tagFRECT& rc, uint32_t dwTint) const
{
    const tagIMGSLOT& slot = GetStateImage();
    tagFRECT rcUV = {0, 0, slot.fU, slot.fV};
    if (CastsShadow())
    {
        const float fLift = IsPressed() ? 0.5f : 1;
        tagFRECT rcShadow = rc;
        OffsetRectF(rcShadow, rc.Width() * SHADOW_OFFSET.x * fLift, rc.Height() * SHADOW_OFFSET.y * fLift);
        DrawQuad2D(slot.pTexture.get(), rcShadow, rcUV, WithAlpha(COLOR_BLACK, AlphaOf(dwTint)));
    }
    if (HasFlag(IMGF_SCROLL_U))
        OffsetRectF(rcUV, std::fmod(fAnimTime * SCROLL_U_SPEED, 1.0f), 0);
    DrawQuad2D(slot.pTexture.get(), rc, rcUV, dwTint);
}

void CImage::RenderText(const tagFRECT& rc, float fPop, uint8_t alpha) const
{
    const CPixelViewScope pixelView;
    const float fScale = fTextScale * fPop * fDialogTextScale;
    const CFontScope font(pCurFont, fScale * LineFit(rc, fScale));
    const tagFRECT rcArea =
        Stretched({rc.left + rc.Width() * fTextX, rc.top + rc.Height() * fTextY, rc.right, rc.bottom}, GetScreenSize());
    // A label that starts beside its picture, as a check box's does, has no width there to wrap or centre in.
    const bool bBeside = rcArea.Width() <= 0;

    auto szShown = szText;
    if (!HasFlag(IMGF_NO_WRAP) && !bBeside)
        WrapText(szShown.Buffer(), rcArea.Width());
    if (szShown.Empty())
        szShown.Assign("\n"); // Gives the cursor a line to stand on.
    const tagVEC2 vSize = ToVec2(MeasureTextSize(szShown));

    const float fNudge = IsPressed() ? 1 : 0;
    const float x = rcArea.left + fNudge + (HasFlag(IMGF_CENTER_X) && !bBeside ? (rcArea.Width() - vSize.x) / 2 : 0);
    const float y = rcArea.top + fNudge + (HasFlag(IMGF_CENTER_Y) ? (rcArea.Height() - vSize.y) / 2 : 0);

    if (CastsShadow())
        SetFontFlags(FONTF_SHADOW);
    PrintText(x, y, WithAlpha(dwColor, alpha), szShown);
    if (!HasFlag(IMGF_CURSOR))
        return;

    if (CastsShadow())
        SetFontFlags(0);
    const float fBlink = std::sin(std::fmod(fAnimTime, 2 * PI)) / 2 + 0.5f;
    PrintText(x + vSize.x, y, WithAlpha(dwColor, FloatToByte(fBlink)), CURSOR);
}

float CImage::LineRoom(const tagFRECT& rc) const
{
    return rc.Width() * (1 - 2 * fTextX) * GetScreenSize().x;
}

float CImage::LineFit(const tagFRECT& rc, float fScale) const
{
    if (!HasFlag(IMGF_FIT_LINE))
        return 1;
    const CFontScope font(pCurFont, fScale);
    return FitToWidth(WithCursor(szText), LineRoom(rc));
}
