/// The 2D view that quads are placed in, and the camera that pans and zooms it.
#pragma once

#include "Common/Core/Maths/Rect.h"
#include "Common/Render/Device/Fog.h"
#include "Common/Render/Device/RenderState.h"

/// How far z reaches either way in a 2D view.
constexpr float DEPTH_2D = 1000;

/// The top is the larger y. Drawing measures y down from it.
struct tagVIEW2D
{
    float fLeft = 0;
    float fRight = 0;
    float fBottom = 0;
    float fTop = 0;
};

/// Turns off depth, culling and lighting, and shows the whole view.
void Begin2D(float fLeft, float fRight, float fBottom, float fTop);
/// Turns depth and culling on, whatever they were before.
void End2D();

/// The view alone, without any state.
void Set2DView(const tagVIEW2D& view);
tagVIEW2D Get2DView();
/// Mind that its top is the larger y, which makes its `Height` negative.
const tagFRECT& Get2DViewRect();

/// The centre is in fractions of the view, with y downward.
void Set2DCamera(tagVEC2 vCenter, tagVEC2 vZoom);
/// From fractions of what the camera shows to fractions of the whole view, and the same in screen pixels.
tagVEC2 ViewToCamera(tagVEC2 vFraction);
POINT WindowToCamera(POINT pt);

/// Clips to a rectangle in fractions of the view, wherever the camera shows it. `SetScissorRect(false)` ends that.
void SetScissorFromView(const tagFRECT& rcFractions);

/// `Begin2D` until the scope is left.
class [[nodiscard]] C2DScope : CPinned
{
public:
    /// In screen pixels.
    C2DScope();
    C2DScope(float fWidth, float fHeight) { Begin2D(0, fWidth, 0, fHeight); }
    ~C2DScope() { End2D(); }
};

/// For drawing over whatever came before, in screen pixels: the overlay state, no fog and a 2D view.
class [[nodiscard]] COverlayScope : CPinned
{
    CRenderStateScope state{GetOverlayState()};
    CNoFogScope noFog;
    C2DScope view;
};

/// `SetScissorFromView` until the scope is left.
class [[nodiscard]] CScissorScope : CPinned
{
public:
    explicit CScissorScope(const tagFRECT& rcFractions) { SetScissorFromView(rcFractions); }
    ~CScissorScope();
};
