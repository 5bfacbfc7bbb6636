/// The cameras of the 3D views, and the ways to move the current one.
#pragma once

#include "Common/Core/Maths/Matrix.h"
#include "Common/Core/Maths/Scalar.h"
#include "Platform/System/Handle.h"

#include <vector>

class CActor;
class CIniFile;

constexpr size_t CAMERA_COUNT = 8;

/// How the fly camera reads a drag.
constexpr uint32_t CAMERA_MOUSE_QUARTERS = 0; ///< By the quarter of the screen that it is in.
constexpr uint32_t CAMERA_MOUSE_LOOK = 1;
constexpr uint32_t CAMERA_MOUSE_ZOOM = 2;

/// Angles are in radians.
struct tagCAMERA
{
    tagVEC4 vEye = vOrigin[0];
    tagVEC4 vTarget = vOrigin[0];
    tagVEC4 vUp = vOrigin[0];  ///< `Apply` derives it, as it does the direction, the pitch and the yaw.
    tagVEC4 vDir = vOrigin[0]; ///< From the target to the eye.
    float fNear = 0;
    float fFar = 0;
    float fFov = 0;
    float fPitch = 0;
    float fYaw = 0;
    float fRoll = 0;
    float fSpeed = 0;    ///< The factor of every move.
    bool bFixed = false; ///< The fly camera leaves it alone.
    uint32_t dwMode = 0; ///< How it follows an actor.
    float fDistance = 10;
    tagVEC3 vTargetOffset; ///< The followed point: x and z lie ahead along the actor's heading, and y above it.
    uint32_t dwMouseMode = CAMERA_MOUSE_QUARTERS;
    float fOrbit = 0; ///< Further yaw around the followed actor.
    float fDistScale = 1;
};

/// What a follow camera remembers from one update to the next.
struct tagFOLLOWSTATE
{
    tagVEC4 vActorPosition = vOrigin[0];
    tagVEC4 vActorRotation = vOrigin[0];
    tagVEC4 vWantedEye = vOrigin[0];
    tagVEC4 vWantedTarget = vOrigin[0];
};

/// Every operation works on `pCurCamera`. A move shows once `Apply` has run.
class CCameraMgr : CPinned
{
public:
    /// Makes its camera 0 the current one.
    CCameraMgr();
    ~CCameraMgr();

    /// Sets the view and projection matrices.
    static void Apply();
    static void ResetCurrent();

    /// Level with the ground.
    static void MoveForward(float fAmount);
    static void Strafe(float fAmount);
    /// Swings the target around the eye.
    static void Turn(float fDegrees);
    /// Swing the eye around the target.
    static void Orbit(float fDegrees);
    static void OrbitPitch(float fDegrees);
    static void Raise(float fAmount);
    /// Moves the eye toward the target.
    static void Zoom(float fAmount);

    /// Trail an actor, with or without keeping in front of obstacles. Defined in the scene layer.
    void UpdateFollow(const CActor& actor, float fYawOffset, float fTilt);
    void UpdateFollowNoCollide(const CActor& actor, float fYawOffset, float fTilt);
    /// Shakes the follow camera for some reference frames.
    void Shake(float fDuration, float fAmplitude);

    /// Reads the section "Cameras" and applies the active one. What is missing stays as it was.
    bool Load(const CIniFile& sceneIni);

    /// The debug fly camera, from keys and drags; once a frame.
    void UpdateFreeCamera() const;

    std::array<tagCAMERA, CAMERA_COUNT> aCameras;
    bool bFreeCamera = false;
    tagCAMERA camSpare;
    uint32_t dwActive = 0;
    std::vector<tagCAMERA> pReplayCams;
    bool bSnap = true;         ///< The next follow update goes straight to its place, without the springs.
    bool bOrbitLocked = false; ///< The pad does not change `fOrbit`.
    bool bShake = false;
    float fShakeTime = 0;
    float fShakeDuration = 0;
    float fShakeAmplitude = 1;
    float fTargetStiffness = 0.095f;
    float fTargetRest = 0.01f;
    float fTargetDamping = 0.000001f;
    float fEyeStiffness = 0.04f;
    float fEyeRest = 0.015f;
    float fEyeDamping = 0.000001f;
    tagVEC4 vLookFrom = vOrigin[0]; ///< Follow mode 5 looks from here.
    tagFOLLOWSTATE Follow;
    tagFOLLOWSTATE FollowNoCollide;
};

extern std::unique_ptr<CCameraMgr> pCameraMgr;
/// Null while there is no camera set.
extern tagCAMERA* pCurCamera;

/// From 0 to 2π, of the direction from a target to its eye.
float GetCameraYaw(const tagVEC3& vDir);
/// Tilts a vector up or down in the vertical plane of this yaw.
tagVEC3 PitchAtYaw(tagVEC3 v, float fYaw, float fPitch);
