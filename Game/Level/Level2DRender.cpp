/*
 * Draws one frame of a scene in layers: the items, the weather over them, the board during an
 * interlude, then the designer's safe frame. These share the scene's camera and the bloom and
 * overlay scopes. The HUD follows once those scopes have closed and the camera is reset, so
 * neither zoom nor bloom setup applies to it. Drawing also moves state on: it steps the hints and
 * restores the list scale of items still to be found.
 */
#include "Game/Level/Level2D.h"

#include "Game/Level/Weather.h"
#include "Game/Match3/Match3.h"
#include "Game/Screen/Painting.h"
#include "Game/Screen/ViewCamera.h"
#include "Game/Setup/Resolution.h"
#include "Game/Setup/Tuning.h"

namespace
{
constexpr uint32_t UNSAFE_AREA_COLOR = 0x800000ff;

/// Nearer planes zoom more than the camera, and farther ones less.
void DrawOnPlane(const tagLEVELITEM& item, tagITEXINFO* htex, float fSize, uint32_t dwColor)
{
    if (item.dwPlane == PLANE_TRANSLUCENT)
        dwColor = Faded(dwColor, item.fOpacity);
    // At a camera scale of 1 every plane gets 1, so the planes line up when zoomed out. At 1.5 a
    // parallax of 2 gives 2, and one of 0.5 gives 1.25. The plain camera is put back afterwards
    // for whatever is drawn next.
    SetCamera(cv.vCenter, (cv.fScale - 1) * item.fParallax + 1);
    DrawImage(htex, Scaled(ToRectF(item.rcItem), item.fScale * fSize), dwColor);
    SetCamera(cv.vCenter, cv.fScale);
}

void DrawLevelItem(const tagLEVELITEM& item, uint32_t dwColor)
{
    DrawOnPlane(item, item.htexImage.get(), 1, dwColor);
}

uint32_t HintBlend()
{
    // The tuning's mode is an index into this table, so the order matters. A mode outside it falls
    // back to BLEND_ALPHA.
    constexpr uint32_t aBlends[] = {BLEND_ALPHA, BLEND_ADD, BLEND_COLOR};
    return Tuning.Hint.iMode >= 0 && Tuning.Hint.iMode < std::ssize(aBlends) ? aBlends[Tuning.Hint.iMode] : BLEND_ALPHA;
}

/// The item's shape drops onto its place and pulses there.
void DrawHintedItem(const tagLEVELITEM& item, uint32_t dwColor)
{
    const CBlendScope blend(HintBlend());
    // With a fMaxScale of 4 the shape starts at 4 times its size, is at 2 when fHintTime is 1, and
    // stays at 1 from 1.5 on.
    const float fSize = std::max(1.0f, (1 - item.fHintTime * 0.5f) * Tuning.Hint.fMaxScale);
    DrawOnPlane(item, (item.htexShape ? item.htexShape : item.htexImage).get(), fSize, dwColor);
}

void DrawUnsafeArea()
{
    const tagFRECT rcScreen = GetScreenRect();
    const tagFRECT rcSafe = ToRectF(rcSafeFrame);
    FillRect({0, 0, rcSafe.left, rcScreen.bottom}, UNSAFE_AREA_COLOR);
    FillRect({rcSafe.right, 0, rcScreen.right, rcScreen.bottom}, UNSAFE_AREA_COLOR);
}
} // namespace

void CLevel2D::Render()
{
    {
        const CBloomScope bloom;
        const COverlayScope view;
        SetCamera(cv.vCenter, cv.fScale);
        RenderItems();
        RenderWeather();
        if (IsInterlude())
            pMatch3->Render();
        if (bSafeFrame)
            DrawUnsafeArea();
        ResetCamera();
    }
    if (IsInterlude())
        RenderMatch3Hud(*this);
    else
        RenderHud(*this);
}

void CLevel2D::RenderItems()
{
    const auto draw = [this](tagLEVELITEM& item) {
        // Only an opaque item at the very back can skip blending, as nothing lies behind it.
        // front() is valid here because the lambda runs only for an item of the list.
        const bool bBackdrop = &item == &pItems.front() && item.dwPlane == PLANE_OPAQUE;
        const CBlendScope blend(bBackdrop ? BLEND_NONE : BLEND_ALPHA);
        DrawLevelItem(item, bSafeFrame && item.dwAlerts != 0 ? COLOR_BLACK : COLOR_WHITE);
        item.fListScale = 1;
    };

    for (tagLEVELITEM& item : pItems)
    {
        if (!item.bFound && !item.bHinted)
            draw(item);
    }
    // Hinted items come to the front.
    for (tagLEVELITEM& item : pItems)
    {
        if (item.bFound || !item.bHinted)
            continue;
        draw(item);
        DrawHintedItem(item, HintColor(item));
        // Stepped after both draws, so that they show the same moment of the hint.
        StepHint(item);
    }
}
