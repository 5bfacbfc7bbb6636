/// How a dialog's design canvas maps onto the screen.
#pragma once

#include "Common/Core/Maths/Rect.h"
#include "Platform/System/Handle.h"

#include <cstdint>

/// The canvas of the description read last, in pixels.
extern uint32_t dwDialogDesignW;
extern uint32_t dwDialogDesignH;
extern float fDialogDesignW;
extern float fDialogDesignH;
/// The screen's aspect over the canvas's: above 1 the screen is the wider one.
extern float fDialogAspect;
/// Text grows with the screen, but never shrinks below its size on the canvas.
extern float fDialogTextScale;

/// Sets all of the above for the present screen. Neither side may be 0.
void SetDialogCanvas(uint32_t dwWidth, uint32_t dwHeight);

/// Canvas pixels as fractions of the screen.
tagVEC2 CanvasToScreen(tagVEC2 vPixels);

/// A rectangle by its top-left corner and its size.
struct tagFBOX
{
    float fX = 0;
    float fY = 0;
    float fW = 0;
    float fH = 0;

    constexpr tagFRECT Rect() const { return BoxToRect(fX, fY, fW, fH); }
};

/// Undoes the stretch of the screen by shrinking one axis: x for a factor of 1 or more, y below that.
void ApplyAspectToPoint(float& x, float& y, float fFactor);
void ApplyAspectToSize(tagFBOX& box, float fFactor);

/// Trades the dialog's 2D view of the unit square for one in screen pixels, until the scope is left.
class [[nodiscard]] CPixelViewScope : CPinned
{
public:
    CPixelViewScope();
    ~CPixelViewScope();
};
