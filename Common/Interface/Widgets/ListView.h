/// A list of rows in a pixel rectangle of the screen, scrolled by dragging and picked by tapping.
#pragma once

#include "Common/Core/Lists/List.h"
#include "Common/Core/Maths/Color.h"
#include "Common/Core/Maths/Rect.h"

#include <string>
#include <string_view>

struct tagCTVITEM;
struct tagFONTINFO;
struct tagITEXINFO;

/// The half of a row that was tapped.
constexpr uint32_t CTV_HIT_LEFT = 3;
constexpr uint32_t CTV_HIT_RIGHT = 4;

/// Called with a picked row. It returns the row to report, or null to leave the tap to the rows after it.
using PFNCTVITEM = tagCTVITEM* (*)(tagCTVITEM& item);

/// A row. Its textures may be null, and stay their owner's.
struct tagCTVITEM
{
    tagITEXINFO* pIcon = nullptr;
    tagITEXINFO* pBackground = nullptr;
    std::string szCaption;
    std::string szSubtext;
    uint32_t dwColor = COLOR_WHITE; ///< Of the icon and the texts.
    uint32_t dwId = 0;
    PFNCTVITEM pfnCallback = nullptr;
    uint32_t dwHitSide = 0; ///< A `CTV_HIT_` value in the frame in which the row is picked.
    tagCTVITEM* pPrev = nullptr;
    tagCTVITEM* pNext = nullptr;
};

/// What a new row is made from, as in `list.AddItem({.caption = "Quit", .dwId = 9})`.
struct tagCTVITEMDESC
{
    tagITEXINFO* pIcon = nullptr;
    tagITEXINFO* pBackground = nullptr;
    std::string_view caption;
    std::string_view subtext;
    uint32_t dwColor = COLOR_WHITE;
    uint32_t dwId = 0;
    PFNCTVITEM pfnCallback = nullptr;
};

struct tagLISTSTYLE
{
    tagFONTINFO* pFont = nullptr; ///< Null keeps the current font. After any other, the first font is current.
    bool bFrame = false;          ///< Darken the view behind the rows.
    bool bDim = false;            ///< Fade every row but the selected one.
};

class CListView
{
public:
    /// Over the middle three quarters of the screen, eight rows high.
    CListView();

    /// These give null when there is no memory.
    tagCTVITEM* AddItem(const tagCTVITEMDESC& desc) { return InsertItem(nullptr, desc); }
    tagCTVITEM* InsertItem(tagCTVITEM* pBefore, const tagCTVITEMDESC& desc);
    void RemoveItem(tagCTVITEM* pItem) { llItems.Remove(pItem); }
    void Clear() { llItems.RemoveAll(); }
    static void SetItemCaption(tagCTVITEM* pItem, std::string_view text);
    static void SetItemSubtext(tagCTVITEM* pItem, std::string_view text);

    tagCTVITEM* FindItem(uint32_t dwId) const;
    tagCTVITEM* GetItem(int32_t index) const;
    int32_t GetItemCount() const { return llItems.nCount; }

    void SetViewRect(int32_t x, int32_t y, int32_t iWidth, int32_t iHeight);
    /// The first row's offsets inside the view, and the size of every row.
    void SetRowRect(int32_t iLeft, int32_t iTop, int32_t iWidth, int32_t iHeight);
    void SetRowHeight(int32_t iHeight) { rcRow.bottom = iHeight; }
    int32_t GetRowHeight() const { return rcRow.bottom; }
    void SetIconScale(float fScale) { fIconScale = fScale; }
    float GetIconScale() const { return fIconScale; }
    void SetTextScale(float fScale) { fTextScale = fScale; }
    void SetCaptionScale(float fScale) { fCaptionScale = fScale; }
    /// In pixels, held within the rows there are now.
    void SetScroll(float fPixels);
    float GetScroll() const { return fScroll; }
    void SetScrollSpeed(float fSpeed) { fScrollSpeed = fSpeed; }
    /// -1 for none.
    void SetSelected(int32_t index) { iSelected = index; }
    int32_t GetSelected() const { return iSelected; }

    /// Once a frame. Gives the row that was tapped, or the one that its callback returned.
    tagCTVITEM* HandleInput();

    /// In a 2D view of screen pixels, with icons at their own size.
    void Render(const tagLISTSTYLE& style) const;
    /// With icons fitted to the rows, and clipped in window pixels even on a virtual screen.
    void RenderFlat(const tagLISTSTYLE& style) const;

private:
    /// Where a row's parts go, from its top-left corner.
    struct tagROWLAYOUT
    {
        tagVEC2 vIcon;
        tagVEC2 vIconSize;
        tagVEC2 vText;
    };
    using PFNROWLAYOUT = tagROWLAYOUT (CListView::*)(const tagITEXINFO* pIcon) const;

    RECT RowRect(int32_t index) const;
    tagCTVITEM* Pick(POINT pt);
    tagROWLAYOUT NaturalLayout(const tagITEXINFO* pIcon) const;
    tagROWLAYOUT FittedLayout(const tagITEXINFO* pIcon) const;
    void RenderRows(const tagLISTSTYLE& style, POINT ptClipOffset, PFNROWLAYOUT pfnLayout) const;
    void RenderRow(const tagCTVITEM& item, const tagFRECT& rc, const tagROWLAYOUT& layout, uint32_t dwColor) const;

    RECT rcView;
    RECT rcRow;              ///< Left and top are offsets; right and bottom are a width and a height.
    float fIconScale = 0.1f; ///< The margin around an icon, as a fraction.
    float fTextScale = 1;
    float fCaptionScale = 1; ///< On top of `fTextScale`.
    float fScroll = 0;
    float fScrollSpeed = 1;
    int32_t iSelected = -1;
    CLL<tagCTVITEM> llItems;
};
