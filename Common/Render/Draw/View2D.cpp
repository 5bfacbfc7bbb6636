/*
 * Holds one view rectangle and one camera for 2D drawing and turns the two into an orthographic
 * projection. Begin2D sets the view before the camera, since Set2DCamera scales by the view's
 * size, and a new view reaches the projection only with the next camera call. The conversions and
 * the scissor use the corner and zoom that Set2DCamera stored.
 */
#include "Common/Render/Draw/View2D.h"

#include "Common/Core/Maths/Scalar.h"
#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Device/Viewport.h"
#include "Common/Render/Draw/VertexAttribs.h"
#include "Common/Render/Lighting/Lights.h"

namespace
{
tagFRECT rcView;
tagVEC2 vCameraZoom = {1, 1};
/// The top-left corner of what the camera shows, in fractions of the view.
tagVEC2 vCameraCorner;

void SetDepthAndCulling(bool bOn)
{
    tagRENDERSTATE state = GetRenderState();
    state.bDepthTest = bOn;
    state.dwCullFace = bOn ? GL_CW : 0;
    SetRenderState(state);
}
} // namespace

void Begin2D(float fLeft, float fRight, float fBottom, float fTop)
{
    Set2DView({fLeft, fRight, fBottom, fTop});
    SetWorldMatrix(mtxIdentity);
    SetViewMatrix(mtxIdentity);
    SetDepthAndCulling(false);
    PushLighting(false);
    SetVertexAttribMask(VTX_LAYOUT_SPRITE);
    UnbindVertexBuffers();
    Set2DCamera({0.5f, 0.5f}, {1, 1});
}

void End2D()
{
    // Lighting goes back to what Begin2D pushed aside, so the two calls must pair up. The view and
    // the camera stay as they are.
    SetDepthAndCulling(true);
    PopLighting();
}

void Set2DView(const tagVIEW2D& view)
{
    rcView = {view.fLeft, view.fTop, view.fRight, view.fBottom};
}

tagVIEW2D Get2DView()
{
    return {rcView.left, rcView.right, rcView.bottom, rcView.top};
}

const tagFRECT& Get2DViewRect()
{
    return rcView;
}

void Set2DCamera(tagVEC2 vCenter, tagVEC2 vZoom)
{
    // The zoom is a divisor here and in the conversions, so neither part may be zero.
    vCameraZoom = vZoom;
    vCameraCorner = {vCenter.x - 0.5f / vZoom.x, vCenter.y - 0.5f / vZoom.y};

    const float fWidth = rcView.right - rcView.left;
    const float fHeight = rcView.top - rcView.bottom;
    const float fLeft = vCameraCorner.x * fWidth;
    // The projection's y runs upward and the camera's downward, hence the 1 minus. With a view 480
    // high, centre y 0.25 and zoom 2, the bottom is (1 - 0.25 - 0.25) * 480 = 240 and the top 480:
    // the upper half.
    const float fBottom = (1 - vCenter.y - 0.5f / vZoom.y) * fHeight;
    SetProjectionMatrix(
        MatrixOrtho(fLeft, fLeft + fWidth / vZoom.x, fBottom, fBottom + fHeight / vZoom.y, -DEPTH_2D, DEPTH_2D));
}

tagVEC2 ViewToCamera(tagVEC2 vFraction)
{
    return {vCameraCorner.x + vFraction.x / vCameraZoom.x, vCameraCorner.y + vFraction.y / vCameraZoom.y};
}

POINT WindowToCamera(POINT pt)
{
    const tagVEC2 vScreen = GetScreenSize();
    return {TruncToInt(vCameraCorner.x * vScreen.x + pt.x / vCameraZoom.x),
            TruncToInt(vCameraCorner.y * vScreen.y + pt.y / vCameraZoom.y)};
}

void SetScissorFromView(const tagFRECT& rcFractions)
{
    // The margin keeps an edge on a whole pixel from falling into its neighbour on the way through a fraction.
    const auto toPixels = [](float fFraction, float fSize) { return TruncToInt(fFraction * fSize + 1.0f / 256); };
    const tagVEC2 vScreen = GetScreenSize();
    // The scissor's y counts from the bottom of the screen: unzoomed, a bottom edge at 0.75 of 480
    // pixels becomes 0.25 * 480 = 120.
    SetScissorRect(true, {toPixels(vCameraZoom.x * (rcFractions.left - vCameraCorner.x), vScreen.x),
                          toPixels(1 - vCameraZoom.y * (rcFractions.bottom - vCameraCorner.y), vScreen.y),
                          toPixels(vCameraZoom.x * rcFractions.Width(), vScreen.x),
                          toPixels(vCameraZoom.y * rcFractions.Height(), vScreen.y)});
}

C2DScope::C2DScope() : C2DScope(GetScreenSize().x, GetScreenSize().y) {}

CScissorScope::~CScissorScope()
{
    SetScissorRect(false);
}
