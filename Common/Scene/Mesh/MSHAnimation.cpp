/*
 * Turns node clocks and keyframes into world matrices, then culls the nodes and lists them for
 * drawing. UpdateMSHModel places the nodes that move by themselves, while DriveMSHNode and
 * DriveMSHNodeAt place those with NODEF_DRIVEN; both ways go through MoveNode and CullNode and
 * leave their results in the node. The update does not advance the clocks, which is the work of
 * StepMSHNodeClocks. The queues hold pointers into aNodes, so that vector must not be resized
 * between an update and its draws.
 */
#include "Common/Scene/Mesh/MSHAnimation.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Quaternion.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Render/Device/Matrices.h"

namespace
{
constexpr float WATER_PHASE_SPEED = 0.1f;

void SetTranslation(tagMATRIX& mtx, const tagVEC3& v)
{
    mtx[12] = v.x;
    mtx[13] = v.y;
    mtx[14] = v.z;
}

bool MovesByItself(const tagMSHNODE& node)
{
    // NODEF_DRIVEN wins: with both bits set the result is false, and the update leaves the node's
    // matrix alone.
    return (node.dwFlags & (NODEF_ANIMATED | NODEF_DRIVEN)) == NODEF_ANIMATED;
}

const tagMATRIX& CurrentKeyframe(const tagMSHMODEL& model, const tagMSHNODE& node)
{
    return node.Keyframe(model.FrameAt(node.fClock));
}

tagMATRIX InterpolatedKeyframe(const tagMSHMODEL& model, const tagMSHNODE& node)
{
    const uint32_t dwFrame = model.FrameAt(node.fClock);
    const tagMATRIX& mFrom = node.Keyframe(dwFrame);
    // The last frame blends into the first: with 10 frames, frame 9 leads to 0. ReadHeader keeps
    // dwFrames at 1 or more, so the remainder never divides by zero.
    const tagMATRIX& mTo = node.Keyframe((dwFrame + 1) % model.dwFrames);
    const float fFrames = model.fTimeStep == 0 ? 0 : node.fClock / model.fTimeStep;
    // Only the fraction is the weight: a clock of 1.25 with a step of 0.5 gives 2.5 frames and a t
    // of 0.5.
    const float t = fFrames - std::trunc(fFrames);

    tagMATRIX mKey = mFrom;
    if (node.dwFlags & NODEF_SLERP)
        mKey = MatrixFromQuat(QuatSlerp(QuatFromMatrix(mFrom), QuatFromMatrix(mTo), t));
    // Comes last because the slerp branch replaces the whole matrix, translation included.
    SetTranslation(mKey, Vec3Lerp(mFrom.Translation(), mTo.Translation(), t));
    return mKey;
}

void MoveNode(tagMSHNODE& node, const tagMATRIX& mWorld)
{
    node.mWorld = mWorld;
    node.UpdateCenter();
}

void CullNode(tagMSHNODE& node)
{
    node.iVisibility =
        node.dwFlags & NODEF_INVISIBLE ? VISIBILITY_CULLED : CullBox(node.corners, node.mWorld * mtxMain);
}

void QueueNode(tagMSHMODEL& model, const tagMSHNODE& node)
{
    for (const tagMSHSUBMESH& submesh : node.submeshes)
    {
        tagMESHMATERIAL& material = model.aMaterials[submesh.dwMaterial];
        (node.dwFlags & NODEF_ANIMATED ? material.aAnimatedQueue : material.aStaticQueue).push_back(&node);
    }
}

// A loop carries its overshoot over: a clock of 10.5 with an end of 10 goes on from 0.5. An end of
// 0 holds a looping clock at 0, since fmod by 0 gives NaN.
void StepClock(tagMSHNODE& node, float fStep)
{
    node.fClock += fStep;
    if (node.fClock < node.fClockEnd)
        return;
    if (node.dwFlags & NODEF_RUN_ONCE)
    {
        node.fClock = node.fClockEnd;
        node.dwFlags = (node.dwFlags & ~NODEF_RUN_ONCE) | NODEF_FINISHED;
    }
    else
        node.fClock = node.fClockEnd == 0 ? 0 : std::fmod(node.fClock, node.fClockEnd);
}

void RestOn(tagMSHNODE& node, const tagVEC3& vPosition)
{
    // The shift puts the centre on the position, and the lift adds half the height. For a box from
    // y 2 to 6 and a position at y 10 that is 6 + 2, so the bottom lands on 10. It needs the
    // vCenter that MoveNode has just refreshed.
    const tagVEC3 vLift = {0, std::abs(node.WorldMax().y - node.WorldMin().y) / 2, 0};
    SetTranslation(node.mWorld, node.mWorld.Translation() + (vPosition - node.vCenter) + vLift);
    node.UpdateCenter();
}
} // namespace

tagMATRIX GetMSHNodeWorld(const tagMSHMODEL& model, const tagMSHNODE& node, const tagMATRIX& mActorWorld)
{
    if (!MovesByItself(node))
        return node.mWorld;
    const bool bSmooth = node.dwFlags & (NODEF_SLERP | NODEF_LERP);
    return (bSmooth ? InterpolatedKeyframe(model, node) : CurrentKeyframe(model, node)) * mActorWorld;
}

void UpdateMSHModel(tagMSHMODEL& model, const tagMATRIX& mActorWorld)
{
    for (tagMESHMATERIAL& material : model.aMaterials)
    {
        material.aStaticQueue.clear();
        material.aAnimatedQueue.clear();
    }
    for (tagMSHNODE& node : model.aNodes)
    {
        if (MovesByItself(node))
            MoveNode(node, GetMSHNodeWorld(model, node, mActorWorld));
        CullNode(node);
        if (node.IsShownSolid())
            QueueNode(model, node);
    }
    // Taking off whole turns leaves the sine in DrawWater unchanged and keeps the phase small
    // enough to stay precise.
    model.fWaterPhase = std::fmod(model.fWaterPhase + OSEnv.fFI * WATER_PHASE_SPEED, 2 * PI);
}

void StepMSHNodeClocks(tagMSHMODEL& model)
{
    for (tagMSHNODE& node : model.aNodes)
        if (MovesByItself(node) && (node.dwFlags & (NODEF_RUN_ONCE | NODEF_LOOP)))
            StepClock(node, model.fTimeStep * OSEnv.fFI);
}

void RestoreMSHNodeFlags(tagMSHMODEL& model)
{
    for (tagMSHNODE& node : model.aNodes)
        node.dwFlags = node.dwSavedFlags;
}

void DriveMSHNode(const tagMSHMODEL& model, tagMSHNODE& node, const tagMATRIX& mtx)
{
    DriveMSHNodeAt(model, node, mtx, std::nullopt, std::nullopt);
}

void DriveMSHNodeAt(const tagMSHMODEL& model, tagMSHNODE& node, const tagMATRIX& mtx,
                    const std::optional<tagVEC3>& vPosition, const std::optional<tagVEC3>& vAngles)
{
    if (!(node.dwFlags & NODEF_DRIVEN))
        return;
    MoveNode(node, CurrentKeyframe(model, node) * (vAngles ? MatrixComposeY90({}, *vAngles, {1, 1, 1}) * mtx : mtx));
    if (vPosition)
        RestOn(node, *vPosition);
    CullNode(node);
}
