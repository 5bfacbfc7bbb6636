#include "Common/Interface/Widgets/ListView.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Input/Input.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Render/Device/Viewport.h"
#include "Common/Render/Device/VirtualScreen.h"
#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Text/Print.h"
#include "Common/Render/Textures/Texture.h"

namespace
{
constexpr uint32_t FRAME_COLOR = 0xc0000000;
constexpr float TEXT_MARGIN = 8;
/// From an icon's left edge to the text, in icon widths.
constexpr float ICON_ADVANCE = 1.2f;
} // namespace

CListView::CListView()
{
    const auto iWidth = static_cast<int32_t>(OSEnv.dwWidth);
    const auto iHeight = static_cast<int32_t>(OSEnv.dwHeight);
    SetViewRect(iWidth / 8, iHeight / 8, 6 * iWidth / 8, 6 * iHeight / 8);
    SetRowRect(0, 0, rcView.Width(), rcView.Height() / 8);
}

tagCTVITEM* CListView::InsertItem(tagCTVITEM* pBefore, const tagCTVITEMDESC& desc)
{
    std::unique_ptr<tagCTVITEM> pItem(
        new (std::nothrow) tagCTVITEM{desc.pIcon, desc.pBackground, std::string(desc.caption),
                                      std::string(desc.subtext), desc.dwColor, desc.dwId, desc.pfnCallback});
    return llItems.InsertBefore(std::move(pItem), pBefore);
}

void CListView::SetItemCaption(tagCTVITEM* pItem, std::string_view text)
{
    if (pItem)
        pItem->szCaption = text;
}

void CListView::SetItemSubtext(tagCTVITEM* pItem, std::string_view text)
{
    if (pItem)
        pItem->szSubtext = text;
}

tagCTVITEM* CListView::FindItem(uint32_t dwId) const
{
    return llItems.FindIf([dwId](const tagCTVITEM& item) { return item.dwId == dwId; });
}

tagCTVITEM* CListView::GetItem(int32_t index) const
{
    return index >= 0 && index < llItems.nCount ? &*std::next(llItems.begin(), index) : nullptr;
}

void CListView::SetViewRect(int32_t x, int32_t y, int32_t iWidth, int32_t iHeight)
{
    rcView = {x, y, x + iWidth, y + iHeight};
}

void CListView::SetRowRect(int32_t iLeft, int32_t iTop, int32_t iWidth, int32_t iHeight)
{
    rcRow = {iLeft, iTop, iWidth, iHeight};
}

void CListView::SetScroll(float fPixels)
{
    const auto fOverhang = static_cast<float>(llItems.nCount * GetRowHeight() - rcView.Height());
    fScroll = std::max(0.0f, std::min(fPixels, fOverhang));
}

RECT CListView::RowRect(int32_t index) const
{
    const int32_t x = rcView.left + rcRow.left;
    const int32_t y = rcView.top + rcRow.top - TruncToInt(fScroll) + index * GetRowHeight();
    return {x, y, x + rcRow.right, y + GetRowHeight()};
}

tagCTVITEM* CListView::HandleInput()
{
    for (tagCTVITEM& item : llItems)
        item.dwHitSide = 0;

    const tagDRAG& drag = pInput->Drag[0];
    if (!PointInRect(drag.ptPress, rcView))
        return nullptr;
    SetScroll(fScroll - drag.vSpeed.y * fScrollSpeed);
    return IsTap(drag) ? Pick(drag.ptPress) : nullptr;
}

tagCTVITEM* CListView::Pick(POINT pt)
{
    // By index, since a row's callback may change the list.
    for (int32_t i = 0; i < GetItemCount(); ++i)
    {
        const RECT rc = RowRect(i);
        if (!PointInRect(pt, rc))
            continue;
        tagCTVITEM* pItem = GetItem(i);
        pItem->dwHitSide = pt.x < rc.left + rc.Width() / 2 ? CTV_HIT_LEFT : CTV_HIT_RIGHT;
        iSelected = i;
        if (tagCTVITEM* pPicked = pItem->pfnCallback ? pItem->pfnCallback(*pItem) : pItem)
            return pPicked;
    }
    return nullptr;
}

CListView::tagROWLAYOUT CListView::NaturalLayout(const tagITEXINFO* pIcon) const
{
    if (!pIcon)
        return {.vText = {TEXT_MARGIN, 0}};
    const tagVEC2 vSize = GetPictureSize(*pIcon);
    const tagVEC2 vIcon = {fIconScale * vSize.x, fIconScale * vSize.y};
    return {vIcon, vSize, {vIcon.x + ICON_ADVANCE * vSize.x, vIcon.y}};
}

CListView::tagROWLAYOUT CListView::FittedLayout(const tagITEXINFO* pIcon) const
{
    const auto fRowHeight = static_cast<float>(GetRowHeight());
    const float fMargin = fRowHeight * fIconScale;
    if (!pIcon)
        return {.vText = {TEXT_MARGIN, fMargin}};
    const float fHeight = fRowHeight - 2 * fMargin;
    const float fWidth = fHeight * static_cast<float>(pIcon->dwWidth) / static_cast<float>(pIcon->dwHeight);
    return {{fMargin, fMargin}, {fWidth, fHeight}, {fMargin + ICON_ADVANCE * fWidth, fMargin}};
}

void CListView::Render(const tagLISTSTYLE& style) const
{
    RenderRows(style, GetVirtualScreenOffset(), &CListView::NaturalLayout);
}

void CListView::RenderFlat(const tagLISTSTYLE& style) const
{
    RenderRows(style, {}, &CListView::FittedLayout);
}

void CListView::RenderRows(const tagLISTSTYLE& style, POINT ptClipOffset, PFNROWLAYOUT pfnLayout) const
{
    if (style.pFont)
        SelectFont(style.pFont);
    if (style.bFrame)
        FillRect(ToRectF(rcView), FRAME_COLOR);

    const int32_t iBelowView = static_cast<int32_t>(OSEnv.dwHeight) - rcView.bottom;
    const CScissorBoxScope clip(
        {rcView.left + ptClipOffset.x, iBelowView + ptClipOffset.y, rcView.Width(), rcView.Height()});
    int32_t index = 0;
    for (const tagCTVITEM& item : llItems)
    {
        const bool bDimmed = style.bDim && index != iSelected;
        const uint32_t dwColor = bDimmed ? WithAlpha(item.dwColor, AlphaOf(item.dwColor) / 4) : item.dwColor;
        RenderRow(item, ToRectF(RowRect(index++)), (this->*pfnLayout)(item.pIcon), dwColor);
    }

    if (style.pFont)
        SelectFont(nullptr);
}

void CListView::RenderRow(const tagCTVITEM& item, const tagFRECT& rc, const tagROWLAYOUT& layout,
                          uint32_t dwColor) const
{
    if (item.pBackground)
        DrawPicture(item.pBackground, rc);
    if (item.pIcon)
    {
        const tagVEC2 vSize = layout.vIconSize;
        DrawPicture(item.pIcon, BoxToRect(rc.left + layout.vIcon.x, rc.top + layout.vIcon.y, vSize.x, vSize.y),
                    dwColor);
    }

    float y = rc.top + layout.vText.y;
    const auto printLine = [&](std::string_view text, float fScale) {
        if (text.empty())
            return;
        const CFontScope font(pCurFont, fScale);
        PrintText(rc.left + layout.vText.x, y, dwColor, text);
        y += GetFontLineHeight();
    };
    printLine(item.szCaption, fCaptionScale * fTextScale);
    printLine(item.szSubtext, fTextScale);
}
