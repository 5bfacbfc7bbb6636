/// The part of `CCameraMgr` that trails an actor.
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Curves.h"
#include "Common/Render/Camera/Camera.h"
#include "Common/Scene/Actor/Actor.h"
#include "Common/Scene/Collision/CollisionWorld.h"
#include "Common/Scene/Sky/Sky.h"

#include <algorithm>

namespace
{
// Compared with squared distances, so a change counts once it exceeds 0.001, the square root of
// this.
constexpr float MOVEMENT_EPSILON = 0.000001f;
// Nodes found after the array is full are not tested against the line of sight.
constexpr size_t MAX_OBSTACLES = 64;
constexpr float EYE_HEIGHT = 0.9f;
// In the actor's own space, so it turns with the actor.
constexpr tagVEC3 SHOULDER_OFFSET = {0.25f, 0.8f, 0};

enum class EFollowKind
{
    Behind,       ///< Behind the actor's heading.
    FixedBearing, ///< From one direction of the world.
    KeepBearing,  ///< From wherever the camera is.
    LookFrom,     ///< From the side of `vLookFrom`.
    ActorsEyes,
    Shoulder
};

struct tagFOLLOWMODE
{
    EFollowKind kind;
    float fRise; ///< Of the eye, for each 100 of its distance along the ground.
    bool bMovingEndsOrbit;
};

// Indexed by the camera's dwMode, so the order of the rows is part of their meaning.
constexpr std::array<tagFOLLOWMODE, 13> FOLLOW_MODES = {{
    {EFollowKind::FixedBearing, 25, false},
    {EFollowKind::Behind, 25, true},
    {EFollowKind::Behind, 50, true},
    {EFollowKind::Behind, 115, true},
    {EFollowKind::FixedBearing, 115, false},
    {EFollowKind::LookFrom, 25, false},
    {EFollowKind::ActorsEyes, 0, true},
    {EFollowKind::Behind, 0, false},
    {EFollowKind::Shoulder, 0, true},
    {EFollowKind::Behind, 10, true},
    {EFollowKind::KeepBearing, 25, false},
    {EFollowKind::KeepBearing, 50, false},
    {EFollowKind::Behind, 25, true}, // And every higher mode.
}};

struct tagFOLLOWREQUEST
{
    const CActor& actor;
    float fHeading;
    float fTilt;
    bool bCollide;
};

// Modes past the table share its last row: mode 20 gives min(20, 12), which is row 12.
const tagFOLLOWMODE& ModeOf(const tagCAMERA& camera)
{
    return FOLLOW_MODES[std::min<size_t>(camera.dwMode, FOLLOW_MODES.size() - 1)];
}

float DistanceOf(const tagCAMERA& camera)
{
    return camera.fDistScale * camera.fDistance;
}

// The stored pose changes only when the orbit is cleared, so slow drift adds up until it passes
// the threshold. Modes that keep the orbit do not refresh the pose either; after a switch to one
// that ends it, movement made in the meantime still counts.
void EndOrbitOnMovement(tagCAMERA& camera, const CActor& actor, tagFOLLOWSTATE& state)
{
    if (!ModeOf(camera).bMovingEndsOrbit || (Vec3DistanceSq(actor.vPos, state.vActorPosition) <= MOVEMENT_EPSILON &&
                                             Vec3DistanceSq(actor.vRot, state.vActorRotation) <= MOVEMENT_EPSILON))
        return;
    state.vActorPosition = actor.vPos;
    state.vActorRotation = actor.vRot;
    camera.fOrbit = 0;
}

/// The unit direction from the target to the eye, for the kinds that look at the actor.
tagVEC3 DirectionToEye(const tagCAMERA& camera, const tagFOLLOWREQUEST& request, const tagVEC3& vLookFrom)
{
    const tagFOLLOWMODE& mode = ModeOf(camera);
    // Heading 0 looks along +X, so behind the actor is -X. A rise of 25 gives (-100, 25, 0), which
    // normalizes to about (-0.970, 0.243, 0).
    const tagVEC3 vRaised = Vec3Normalized({-100, mode.fRise, 0});
    switch (mode.kind)
    {
    case EFollowKind::Behind:
        return TransformPoint(vRaised,
                              MatrixRotationY(camera.fOrbit + request.fHeading) * MatrixRotationZ(request.fTilt));
    case EFollowKind::KeepBearing:
    {
        // WantedCamera has already moved vTarget, so this bearing runs from the new target to the
        // eye of the last step. The camera is thus drawn along behind a moving actor instead of
        // keeping a fixed side.
        const tagVEC3 vBearing = Vec3Normalized(camera.vEye - camera.vTarget);
        return TransformPoint(Vec3Normalized({vBearing.x, vRaised.y, vBearing.z}), MatrixRotationY(camera.fOrbit));
    }
    case EFollowKind::LookFrom:
        // Here the height is the target's offset, not the mode's rise, so the view flattens as
        // vLookFrom moves away. With 30 and 40 along the ground and an offset of 5, the direction
        // is (30, 5, 40) divided by about 50.2. The orbit plays no part.
        return Vec3Normalized({vLookFrom.x - camera.vTarget.x, camera.vTargetOffset.y, vLookFrom.z - camera.vTarget.z});
    default:
        // This serves FixedBearing; the two first-person kinds return from WantedCamera before a
        // direction is needed.
        return TransformPoint(vRaised, MatrixRotationY(camera.fOrbit));
    }
}

// The height of the actor's eyes follows its scale but not its rotation: with fScale 2 and fScaleY
// 1 the eye is 1.8 above vPos. The shoulder offset goes through the world matrix as a direction,
// without its translation, which is why vPos is added.
tagVEC3 FirstPersonEye(const CActor& actor, EFollowKind kind)
{
    if (kind == EFollowKind::ActorsEyes)
        return actor.vPos + tagVEC3{0, EYE_HEIGHT * actor.fScale * actor.fScaleY, 0};
    tagVEC3 vOffset = SHOULDER_OFFSET;
    TransformNormal(vOffset, actor.mWorld);
    return actor.vPos + vOffset;
}

// Works on a copy, so the live camera stays where it is and the result is a goal for StepFollow to
// approach or snap to.
tagCAMERA WantedCamera(tagCAMERA camera, const tagFOLLOWREQUEST& request, const tagVEC3& vLookFrom)
{
    const tagVEC3 vAhead = {std::cos(request.fHeading), 0, std::sin(request.fHeading)};
    if (const EFollowKind kind = ModeOf(camera).kind; kind == EFollowKind::ActorsEyes || kind == EFollowKind::Shoulder)
    {
        SetXYZ(camera.vEye, FirstPersonEye(request.actor, kind));
        // The eye must be set first, as the target is placed relative to it, at the far distance
        // along the heading and tilt.
        SetXYZ(camera.vTarget, camera.vEye + PitchAtYaw(vAhead * camera.fFar, GetCameraYaw(-vAhead), request.fTilt));
        return camera;
    }
    const tagVEC3& vOffset = camera.vTargetOffset;
    // The offset's x and z both scale the heading and are not a sideways shift. An offset of (2,
    // 1, 2) puts the target 1 above the actor and 2 ahead of it at any heading.
    SetXYZ(camera.vTarget, request.actor.vPos + tagVEC3{vAhead.x * vOffset.x, vOffset.y, vAhead.z * vOffset.z});
    SetXYZ(camera.vEye, camera.vTarget + DirectionToEye(camera, request, vLookFrom) * DistanceOf(camera));
    return camera;
}

/// The scene's fixed geometry is its oldest ".msh" actor that can be collided with, other than the sky's, which
/// surrounds the scene and would hide it.
const CActor* FindScenery(const CActor& followed)
{
    const tagLINKNODE* pNode = llActors.FindIf([&](const tagLINKNODE& node) {
        const CActor& actor = *node.As<CActor>();
        // While there is no sky object, the last test excludes nothing.
        return &actor != &followed && actor.dwMeshKind == MESH_MSH && actor.pModel &&
               !(actor.dwFlags & ACTF_NO_COLLIDE) && !(pSky && pSky->Holds(actor));
    });
    return pNode ? pNode->As<CActor>() : nullptr;
}

// Shortens the goal of the eye, not the live eye, so a spring with stiffness still smooths the
// move. Hits at 7 and 4 on a reach of 10 put the goal 4 from the target; with no hit nearer than
// the reach it is left alone.
void KeepInFrontOfObstacles(tagCAMERA& wanted, const CActor& followed)
{
    const EFollowKind kind = ModeOf(wanted).kind;
    const CActor* pScenery = FindScenery(followed);
    if (!pScenery || kind == EFollowKind::LookFrom || kind == EFollowKind::ActorsEyes)
        return;

    const float fReach = DistanceOf(wanted);
    std::array<tagMSHNODE*, MAX_OBSTACLES> obstacles;
    // The query takes a squared radius, hence the square of the reach.
    const size_t count = pCDWorld->QuerySphereNodes(wanted.vTarget, fReach * fReach, *pScenery, obstacles);
    const tagVEC3 vToEye = Vec3Normalized(wanted.vEye - wanted.vTarget);
    float fNearest = fReach;
    for (tagMSHNODE* pNode : std::span(obstacles).first(count))
        if (float fDistance = 0; pCDWorld->RayCast(wanted.vTarget, vToEye, *pNode, fDistance))
            fNearest = std::min(fNearest, fDistance);
    if (fNearest < fReach)
        SetXYZ(wanted.vEye, wanted.vTarget + vToEye * fNearest);
}

// A stiffness of 0 means no smoothing. The previous goal is overwritten only after the step,
// because the spring needs both the old and the new one.
void Approach(tagVEC4& vPoint, const tagVEC4& vWanted, tagVEC4& vWantedBefore, const tagSPRING& spring)
{
    if (spring.fStiffness == 0)
        vPoint = vWanted;
    else
        SpringStep(vPoint, vWanted, vWantedBefore, OSEnv.fFI, spring);
    vWantedBefore = vWanted;
}

void StepShake(CCameraMgr& manager, tagCAMERA& camera)
{
    if (!manager.bShake)
        return;
    manager.fShakeTime += OSEnv.fFI;
    manager.bShake = manager.fShakeTime < manager.fShakeDuration;
    if (!manager.bShake)
        return;
    // The swing fades linearly to nothing at the end of the duration. With a duration of 2, an
    // amplitude of 0.5 and a time of 1 it is 1 * 0.5 * sin(1), about 0.42.
    const float fSwing =
        (manager.fShakeDuration - manager.fShakeTime) * manager.fShakeAmplitude * std::sin(manager.fShakeTime);
    // Eye and target move by the same amount, so the view shifts without turning.
    camera.vEye += vCamUp * fSwing;
    camera.vTarget += vCamUp * fSwing;
}

// The orbit is settled before the goal is computed from it, and the shake comes last so that the
// springs of this step do not smooth it. pCurCamera must be set.
void StepFollow(CCameraMgr& manager, tagFOLLOWSTATE& state, const tagFOLLOWREQUEST& request)
{
    tagCAMERA& camera = *pCurCamera;
    EndOrbitOnMovement(camera, request.actor, state);
    tagCAMERA wanted = WantedCamera(camera, request, manager.vLookFrom);
    // A snap lasts for one step and skips both the obstacle test and the shake. Storing the goals
    // as well keeps the next spring step from seeing a jump from the old ones.
    if (std::exchange(manager.bSnap, false))
    {
        camera = wanted;
        state.vWantedEye = wanted.vEye;
        state.vWantedTarget = wanted.vTarget;
        return;
    }

    Approach(camera.vTarget, wanted.vTarget, state.vWantedTarget,
             {manager.fTargetStiffness, manager.fTargetRest, manager.fTargetDamping});
    if (request.bCollide)
        KeepInFrontOfObstacles(wanted, request.actor);
    Approach(camera.vEye, wanted.vEye, state.vWantedEye,
             {manager.fEyeStiffness, manager.fEyeRest, manager.fEyeDamping});
    StepShake(manager, camera);
}
} // namespace

// The two updates keep separate follow states, but they share bSnap, so whichever runs first uses
// it up.
void CCameraMgr::UpdateFollow(const CActor& actor, float fYawOffset, float fTilt)
{
    StepFollow(*this, Follow, {actor, actor.vRot.y + fYawOffset, fTilt, true});
}

void CCameraMgr::UpdateFollowNoCollide(const CActor& actor, float fYawOffset, float fTilt)
{
    StepFollow(*this, FollowNoCollide, {actor, actor.vRot.y + fYawOffset, fTilt, false});
}
