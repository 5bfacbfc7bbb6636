/// The camera through which the player zooms into a painted scene and pans over it.
#pragma once

#include "Common/Core/Maths/Rect.h"

/// Positions are fractions of the scene.
struct tagVIEWCAM
{
    /// Takes the zoom, and keeps the view inside a picture that ends at `fBottom`, which may lie below the screen.
    void SetScale(float fNewScale, float fBottom = 1);
    /// Moves the picture along with a drag of so many pixels.
    void Drag(tagVEC2 vPixels);
    /// Moves one frame's way toward `vTarget`, and forgets that on arrival.
    void PanToTarget();
    /// Brings the centre back inside its limits, and `vOrigin` up to date.
    void Settle();
    /// Pans to a point of the scene, in pixels, when the view is too close to show all of it.
    void AimAt(POINT ptScene);

    /// Both in pixels.
    POINT ToScene(POINT ptScreen) const;
    tagVEC2 ToScreen(tagVEC2 vScene) const;

    bool bPan = false;
    bool bZoom = false;  ///< The wheel zooms.
    float fMaxSpeed = 8; ///< Of the pan to `vTarget`, in pixels.
    float fMinScale = 1;
    float fMaxScale = 2;
    float fScale = 1;
    tagVEC2 vCenter = {0.5f, 0.5f};
    tagVEC2 vOrigin;                             ///< The view's top-left corner.
    tagVEC2 vTarget;                             ///< Zero for none.
    tagFRECT rcClamp = {0.5f, 0.5f, 0.5f, 0.5f}; ///< The limits of `vCenter` at this zoom.
};

/// The camera of the level and the menus. The map swaps its own in while it is shown.
extern tagVIEWCAM cv;
