/*
 * Holds the cameras, moves the current one and turns it into the view and projection matrices. The
 * moves change the eye and the target; `Apply` then derives the direction, yaw, pitch and up
 * vector from those two and sets both matrices, so several moves can share one `Apply`. `Load`
 * fills the cameras from a scene's ini and applies the active one. The moves use `pCurCamera`
 * unchecked, so a `CCameraMgr` must exist while they run.
 */
#include "Common/Render/Camera/Camera.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/IniFile.h"
#include "Common/Core/Strings/Scanner.h"
#include "Common/Render/Device/Matrices.h"

#include <algorithm>

std::unique_ptr<CCameraMgr> pCameraMgr;
tagCAMERA* pCurCamera = nullptr;

namespace
{
constexpr std::string_view CAMERAS_SECTION = "Cameras";
/// As many as the keys' four digits can number.
constexpr int32_t MAX_REPLAY_CAMERAS = 10000;

void ResetCamera(tagCAMERA& camera)
{
    camera.vEye = {0, 10, -100, 1};
    camera.vTarget = vOrigin[0];
    camera.vUp = vOrigin[2];
    camera.fNear = 0.01f;
    camera.fFar = 300;
    camera.fFov = PI / 3;
    camera.fPitch = camera.fYaw = camera.fRoll = 0;
    camera.fSpeed = 1;
    camera.bFixed = false;
}

tagVEC3 Rotated(tagVEC3 v, const tagMATRIX& mtx)
{
    TransformNormal(v, mtx);
    return v;
}

// The speed scales angles as well as distances: 90 degrees at speed 2 come out as -π radians.
float ToMoveAngle(float fDegrees)
{
    return pCurCamera->fSpeed * -fDegrees * PI / 180;
}

tagVEC3 GetLevelHeading()
{
    // The height is dropped before normalizing, so a camera that looks steeply down still moves at
    // full speed over the ground.
    const tagVEC3 vAhead = pCurCamera->vTarget - pCurCamera->vEye;
    return Vec3Normalized({vAhead.x, 0, vAhead.z});
}

void Translate(const tagVEC3& vDirection, float fAmount)
{
    const tagVEC3 vStep = vDirection * (fAmount * pCurCamera->fSpeed);
    pCurCamera->vEye += vStep;
    pCurCamera->vTarget += vStep;
}

void SwingAround(tagVEC4& vPoint, const tagVEC4& vPivot, float fDegrees)
{
    SetXYZ(vPoint, vPivot + Rotated(vPoint - vPivot, MatrixRotationY(ToMoveAngle(fDegrees))));
}

template <Spatial V>
void ReadVector(CScanner& line, V& v)
{
    line.Read(v.x).Read(v.y).Read(v.z);
}

// The order of the reads is the format of the line, so a new value belongs at its end. The up
// vector read here lasts until `Apply` replaces it.
void ReadCamera(const CIniFile& sceneIni, const CText<16>& szKey, tagCAMERA& camera)
{
    CScanner line(sceneIni.GetValue(CAMERAS_SECTION, szKey));
    ReadVector(line, camera.vEye);
    ReadVector(line, camera.vTarget);
    ReadVector(line, camera.vUp);
    line.Read(camera.fNear).Read(camera.fFar).Read(camera.fFov).Read(camera.fRoll).Read(camera.fSpeed);
    line.Read(camera.dwMode).Read(camera.fDistance);
    ReadVector(line, camera.vTargetOffset);
    line.Read(camera.fOrbit).Read(camera.fDistScale);
}
} // namespace

float GetCameraYaw(const tagVEC3& vDir)
{
    // A direction of (0, 0, -1) gives 0 and (1, 0, 0) gives π/2; (-1, 0, 0) gives -π/2, which
    // becomes 3π/2.
    const float fYaw = std::atan2(vDir.x, -vDir.z);
    return fYaw < 0 ? fYaw + 2 * PI : fYaw;
}

tagVEC3 PitchAtYaw(tagVEC3 v, float fYaw, float fPitch)
{
    // The leftmost matrix acts first: the yaw is undone, the tilt is made about the x axis, and
    // the yaw is put back.
    return Rotated(v, MatrixRotationY(-fYaw) * MatrixRotationX(fPitch) * MatrixRotationY(fYaw));
}

CCameraMgr::CCameraMgr()
{
    std::ranges::for_each(aCameras, ResetCamera);
    ResetCamera(camSpare);
    pCurCamera = &aCameras.front();
}

CCameraMgr::~CCameraMgr()
{
    pCurCamera = nullptr;
}

void CCameraMgr::Apply()
{
    tagCAMERA& camera = *pCurCamera;
    SetXYZ(camera.vDir, Vec3Normalized(camera.vEye - camera.vTarget));
    camera.fYaw = GetCameraYaw(camera.vDir);
    // This needs the new yaw. With that taken out, the direction lies in the y-z plane and the
    // pitch is a plain angle there: an eye 10 above the target and 100 away gives about -0.1.
    const tagVEC3 vUnturned = Rotated(camera.vDir, MatrixRotationY(-camera.fYaw));
    camera.fPitch = -std::atan2(vUnturned.y, -vUnturned.z);
    SetXYZ(camera.vUp, Rotated({0, 1, 0}, MatrixRotationY(camera.fYaw) * MatrixRotationZ(camera.fRoll) *
                                              MatrixRotationX(camera.fPitch)));

    SetViewMatrix(MatrixLookAt(camera.vEye, camera.vTarget, camera.vUp, camera.fRoll));
    SetProjectionMatrix(MatrixPerspective(camera.fNear, camera.fFar, camera.fFov, OSEnv.fAspect));
}

void CCameraMgr::ResetCurrent()
{
    ResetCamera(*pCurCamera);
}

void CCameraMgr::MoveForward(float fAmount)
{
    Translate(GetLevelHeading(), fAmount);
}

void CCameraMgr::Strafe(float fAmount)
{
    const tagVEC3 vAhead = GetLevelHeading();
    // The heading turned by a quarter in the ground plane: (0, 0, 1) becomes (1, 0, 0).
    Translate({vAhead.z, 0, -vAhead.x}, fAmount);
}

void CCameraMgr::Turn(float fDegrees)
{
    SwingAround(pCurCamera->vTarget, pCurCamera->vEye, fDegrees);
}

void CCameraMgr::Orbit(float fDegrees)
{
    SwingAround(pCurCamera->vEye, pCurCamera->vTarget, fDegrees);
}

void CCameraMgr::OrbitPitch(float fDegrees)
{
    tagCAMERA& camera = *pCurCamera;
    // The plane of the tilt comes from `fYaw` as the last `Apply` left it.
    SetXYZ(camera.vEye, camera.vTarget + PitchAtYaw(camera.vEye - camera.vTarget, camera.fYaw, ToMoveAngle(fDegrees)));
}

void CCameraMgr::Raise(float fAmount)
{
    Translate({0, 1, 0}, fAmount);
}

void CCameraMgr::Zoom(float fAmount)
{
    tagCAMERA& camera = *pCurCamera;
    camera.vEye += Vec3Normalized(camera.vTarget - camera.vEye) * (fAmount * camera.fSpeed);
}

void CCameraMgr::Shake(float fDuration, float fAmplitude)
{
    bShake = true;
    fShakeTime = 0;
    fShakeDuration = fDuration;
    fShakeAmplitude = fAmplitude;
}

bool CCameraMgr::Load(const CIniFile& sceneIni)
{
    for (size_t i = 0; i < CAMERA_COUNT; ++i)
        ReadCamera(sceneIni, CText<16>::Formatted("Camera%zu", i), aCameras[i]);

    CScanner springs(sceneIni.GetValue(CAMERAS_SECTION, "Springs"));
    springs.Read(fTargetStiffness).Read(fTargetRest).Read(fTargetDamping);
    springs.Read(fEyeStiffness).Read(fEyeRest).Read(fEyeDamping);

    dwActive = sceneIni.GetInt(CAMERAS_SECTION, "Active", 0);
    // A -1 in the file wraps to a huge unsigned number, so a negative index falls back to camera 0
    // too.
    if (dwActive >= CAMERA_COUNT)
        dwActive = 0;
    pCurCamera = &aCameras[dwActive];
    Apply();

    const int32_t iReplayCameras = std::min(sceneIni.GetInt(CAMERAS_SECTION, "NumRepCams", 0), MAX_REPLAY_CAMERAS);
    for (int32_t i = 0; i < iReplayCameras; ++i)
    {
        // A new entry has zeros for its planes, view angle and speed, so it gets defaults before
        // the line is read over them.
        ResetCamera(pReplayCams.emplace_back());
        ReadCamera(sceneIni, CText<16>::Formatted("RepCam%04d", i), pReplayCams.back());
    }
    return true;
}
