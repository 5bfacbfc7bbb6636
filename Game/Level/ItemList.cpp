/*
 * Lays out the sought items in one row and draws each as a word or a thumbnail. DrawItemList
 * scrolls first and then walks the items; the function that draws an entry returns the room it
 * took, which places the next one. The sum stays in the HUD as fListWidth, and the next frame's
 * scrolling is bounded by it.
 */
#include "Game/Level/ItemList.h"

#include "Game/Level/Level2D.h"
#include "Game/Screen/Gestures.h"
#include "Game/Screen/Lettering.h"
#include "Game/Screen/Painting.h"
#include "Game/Setup/Assets.h"

namespace
{
constexpr uint32_t UNSEEN_COLOR = 0x40ffffff;
constexpr std::string_view WORD_GAP = "    ";
constexpr float SHADOW_OFFSET = 2;

/// A picture's limits, as parts of the list.
constexpr float MAX_HEIGHT = 0.9f;
constexpr float MAX_WIDTH = 1.0f / 6;
constexpr float MIN_SLOT = 1.0f / 12;
constexpr float SLOT_PER_WIDTH = 1.25f;

uint32_t EntryColor(const tagLEVELITEM& item)
{
    // Tested first, so an entry at scale zero stays faint even when it is hinted.
    if (item.fListScale == 0)
        return UNSEEN_COLOR;
    // Comes before bFound, so the hint's pulse wins while both are set.
    if (item.bHinted)
        return Faded(COLOR_WHITE, Pulse(item.fHintTime, 0.75f));
    return item.bFound ? Faded(COLOR_WHITE, Pulse(item.fTakeTime, 0.5f)) : COLOR_WHITE;
}

/// These two draw an entry at the left of the rectangle, and return how much room it takes.
float DrawWord(const tagLEVELITEM& item, const tagFRECT& rc)
{
    const CFontScope font(pFontHud.get(), item.fListScale);
    const tagTEXTSIZE size = MeasureText(item.szText);
    PrintText(rc.left, rc.Center().y - size.fHeight / 2, EntryColor(item), item.szText);
    // The gap is measured within the same font scope, so it goes by the entry's scale too.
    return size.fWidth + MeasureText(WORD_GAP).fWidth;
}

float DrawThumbnail(const tagLEVELITEM& item, const tagFRECT& rc, bool bShape)
{
    // An item without a shape falls back on its picture.
    tagITEXINFO* htex = (bShape && item.htexShape ? item.htexShape : item.htexImage).get();
    const tagVEC2 vNatural = ImageSize(htex);
    // Keeps the divisions below from a zero size. The entry still takes the smallest slot, so the
    // row keeps its spacing.
    if (vNatural.x <= 0 || vNatural.y <= 0)
        return MIN_SLOT * rc.Width();

    // The cap at 1 means that a small picture is not enlarged to fill the height. In a list of 600
    // by 50, a picture of 100 by 90 at list scale 1 is halved to 50 by 45; its width limit of 100
    // does not bite. The slot is then the larger of 50 and 62.5.
    const float fByHeight = std::min(1.0f, MAX_HEIGHT * rc.Height() / vNatural.y) * item.fListScale;
    const float fScale = std::min(fByHeight, MAX_WIDTH * rc.Width() / vNatural.x);
    const tagVEC2 vSize = {vNatural.x * fScale, vNatural.y * fScale};
    const float fSlot = std::max(MIN_SLOT * rc.Width(), SLOT_PER_WIDTH * vSize.x);

    const tagFRECT rcPicture = RectAround({rc.left + fSlot / 2, rc.Center().y}, vSize);
    DrawShadow(item.htexImage.get(), rcPicture, {SHADOW_OFFSET, SHADOW_OFFSET});
    DrawImage(htex, rcPicture, EntryColor(item));
    return fSlot;
}

void ScrollList(tagHUD& hud)
{
    if (!PointInRect(Pointer().ptLast, hud.rcItems))
        return;
    // The width is the one summed in the last frame. A row of 800 in a list of 600 can scroll from
    // 0 to 200; one that fits has no overhang and goes back to 0.
    const float fOverhang = std::max(0.0f, hud.fListWidth - ToRectF(hud.rcItems).Width());
    // The speed is subtracted, so that the row follows the finger.
    hud.fListScroll = std::clamp(hud.fListScroll - Pointer().vSpeed.x, 0.0f, fOverhang);
}
} // namespace

void DrawItemList(CLevel2D& level)
{
    tagHUD& hud = level.Hud;
    if (hud.rcItems.Width() <= 0 || hud.rcItems.Height() <= 0)
        return;
    ScrollList(hud);

    const CClipScope clip(ToRectF(hud.rcItems));
    hud.fListWidth = 0;
    for (auto item = level.pItems.rbegin(); item != level.pItems.rend(); ++item)
    {
        // A listed item keeps its place while it is being taken, and the row closes up only
        // afterwards.
        if (!item->IsSought() && !(item->IsListed() && item->IsBeingTaken()))
            continue;
        tagFRECT rcEntry = ToRectF(hud.rcItems);
        OffsetRectF(rcEntry, hud.fListWidth - hud.fListScroll, 0);
        hud.fListWidth += level.dwType == SCREEN_WORDS ? DrawWord(*item, rcEntry)
                                                       : DrawThumbnail(*item, rcEntry, level.dwType == SCREEN_SHAPES);
    }
}
