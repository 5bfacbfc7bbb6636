/*
 * Keeps a zoomed view within its scene and converts between screen and scene pixels. SetScale
 * derives the limits of the centre from the zoom, dragging and panning move the centre, and Settle
 * then clamps it and works out vOrigin. Both conversions read vOrigin, so they are only right once
 * Settle has run after a change.
 */
#include "Game/Screen/ViewCamera.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Scalar.h"
#include "Game/Setup/Resolution.h"

tagVIEWCAM cv;

namespace
{
tagVEC2 SceneSize()
{
    return {static_cast<float>(dwSceneWidth), static_cast<float>(dwSceneHeight)};
}

/// Unlike `std::clamp` this takes the inverted limits that a short picture gives.
tagVEC2 ClampInto(tagVEC2 v, const tagFRECT& rc)
{
    // With inverted limits the outer max decides, so the left or top limit wins.
    return {std::max(rc.left, std::min(v.x, rc.right)), std::max(rc.top, std::min(v.y, rc.bottom))};
}
} // namespace

void tagVIEWCAM::SetScale(float fNewScale, float fBottom)
{
    fScale = fNewScale;
    // The share of the picture that the zoom hides. At scale 2 with a minimum of 1 it is 0.5, so
    // the centre may go from 0.25 to 0.75; at the minimum it is 0 and the centre is held at 0.5.
    // The scale must not be 0.
    const float fSlack = (fScale - fMinScale) / fScale;
    rcClamp = {0.5f - 0.5f * fSlack, 0.5f - 0.5f * fSlack, 0.5f + 0.5f * fSlack, 0.5f + (fBottom - 0.5f) * fSlack};
}

void tagVIEWCAM::Drag(tagVEC2 vPixels)
{
    const auto shift = [this](float fPixels, float fSceneSide) {
        constexpr float DEAD_ZONE = 16;
        return AbsF(fPixels) < DEAD_ZONE / fSceneSide ? 0 : fPixels / (fSceneSide * fScale);
    };
    // Subtracted, because the picture follows the drag only if the view moves the other way. At
    // scale 2, 100 pixels over a scene 1000 wide move the centre by 0.05.
    vCenter.x -= shift(vPixels.x, SceneSize().x);
    vCenter.y -= shift(vPixels.y, SceneSize().y);
}

void tagVIEWCAM::PanToTarget()
{
    if (vTarget == tagVEC2{})
        return;
    // A target beyond the limits could never be reached, as Settle would keep pulling the centre
    // back.
    vTarget = ClampInto(vTarget, rcClamp);
    const tagVEC3 vWay = {vTarget.x - vCenter.x, vTarget.y - vCenter.y, 0};
    const float fMaxStep = OSEnv.fFI * fMaxSpeed * fScale / SceneSize().x;
    // Far away the step is capped at fMaxStep; nearer, it is a share of the way left, so the pan
    // slows down.
    const tagVEC3 vStep = Vec3Normalized(vWay) * std::min(OSEnv.fFI * Vec3Length(vWay), fMaxStep);
    vCenter = {vCenter.x + vStep.x, vCenter.y + vStep.y};
    if (AbsF(vCenter.x - vTarget.x) <= fMaxStep && AbsF(vCenter.y - vTarget.y) <= fMaxStep)
        vTarget = {};
}

void tagVIEWCAM::Settle()
{
    vCenter = ClampInto(vCenter, rcClamp);
    // Half the view is 0.5 / fScale wide: centre 0.5 at scale 2 puts the corner at 0.25.
    vOrigin = {vCenter.x - 0.5f / fScale, vCenter.y - 0.5f / fScale};
}

void tagVIEWCAM::AimAt(POINT ptScene)
{
    if (fScale > 1)
        vTarget = {static_cast<float>(ptScene.x) / SceneSize().x, static_cast<float>(ptScene.y) / SceneSize().y};
}

POINT tagVIEWCAM::ToScene(POINT ptScreen) const
{
    return {TruncToInt(static_cast<float>(ptScreen.x) / fScale + SceneSize().x * vOrigin.x),
            TruncToInt(static_cast<float>(ptScreen.y) / fScale + SceneSize().y * vOrigin.y)};
}

tagVEC2 tagVIEWCAM::ToScreen(tagVEC2 vScene) const
{
    return {(vScene.x - SceneSize().x * vOrigin.x) * fScale, (vScene.y - SceneSize().y * vOrigin.y) * fScale};
}
