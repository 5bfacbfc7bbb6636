/// An actor from frame to frame: its matrices, bounds, visibility and clock.
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Render/Camera/Camera.h"
#include "Common/Scene/Actor/Actor.h"
#include "Common/Scene/Mesh/MSHAnimation.h"
#include "Common/Scene/SceneSettings.h"

#include <algorithm>

namespace
{
// The limits count as inside, so a box that is flat along one axis can still contain a point.
bool IsBetween(const tagVEC3& v, const tagVEC3& vMin, const tagVEC3& vMax)
{
    return v.x >= vMin.x && v.x <= vMax.x && v.y >= vMin.y && v.y <= vMax.y && v.z >= vMin.z && v.z <= vMax.z;
}
} // namespace

// One zero axis is enough to flatten the mesh, so any of them counts as no size.
bool CActor::HasSize() const
{
    const tagVEC3 vScale = GetScale();
    return vScale.x != 0 && vScale.y != 0 && vScale.z != 0;
}

bool CActor::IsUnmoved() const
{
    // Nodes with clocks of their own move, and so does the camera, while the transform stays the same.
    const bool bRestless = dwMeshKind == MESH_MSH || dwMeshKind == MESH_MSS || (dwFlags & ACTF_FACE_CAMERA);
    // The comparison covers the clock and flags as well as the placement, so an actor whose
    // animation advances is updated again. An empty `PrevTransform` never compares equal.
    return bSkipUnmovedActors && !bRestless && PrevTransform == static_cast<const tagACTORTRANSFORM&>(*this);
}

void CActor::FaceCamera()
{
    vRot.z = -pCurCamera->fPitch;
    vRot.y = pCurCamera->fYaw + PI / 2;
}

void CActor::UpdateMatrices(uint32_t dwCallFlags)
{
    if (!pModel)
        return;
    tagVEC3 vScale = GetScale();
    if (dwMeshKind == MESH_MSH)
        vScale *= pModel->fUnitScale;
    else if (dwMeshKind == MESH_M3S)
        std::swap(vScale.x, vScale.z);

    // Both matrices use the same function, so the box built from `mScale` has the same axes as the
    // mesh drawn with `mWorld`.
    const auto pfnCompose = dwMeshKind == MESH_MSH ? MatrixComposeY90 : MatrixCompose;
    mWorld = pfnCompose(vPos, vRot, vScale);
    if (!(dwCallFlags & CALLF_NO_BOUNDS))
        mScale = pfnCompose({}, {}, vScale);
}

void CActor::UpdateBounds()
{
    // Copies, because TurnBox changes them in place and the model's own box is shared with other
    // actors.
    tagVEC3 vMin = pModel->vBoxMin;
    tagVEC3 vMax = pModel->vBoxMax;
    TurnBox(vMin, vMax, mScale);
    SetXYZ(vBoxMin, vMin);
    SetXYZ(vBoxMax, vMax);
    fRadius2 = std::max(Vec3Dot(vMin, vMin), Vec3Dot(vMax, vMax));
    fRadius = std::sqrt(fRadius2);
}

void CActor::Update(uint32_t dwCallFlags)
{
    if (!HasSize())
    {
        nVisible = VISIBILITY_CULLED;
        return;
    }
    if (!IsUnmoved())
    {
        // The angles must be set before the matrices are built from them.
        if (dwFlags & ACTF_FACE_CAMERA)
            FaceCamera();
        UpdateMatrices(dwCallFlags);
        if (auto* pMSH = GetModel<tagMSHMODEL>())
            UpdateMSHModel(*pMSH, mWorld);
        if (pModel && !(dwCallFlags & CALLF_NO_BOUNDS))
            UpdateBounds();
        PrevTransform = static_cast<const tagACTORTRANSFORM&>(*this);
    }
    // Runs even when the actor has not moved, since the camera may have.
    Cull(dwCallFlags);
}

// Hidden actors are settled first, without calling the mesh's own test. That test takes `mWorld`,
// so the matrices must be up to date.
int32_t CActor::GetVisibility() const
{
    return (dwFlags & ACTF_HIDDEN) && !bShowHiddenActors ? VISIBILITY_CULLED : pfnCull(pModel.get(), mWorld);
}

int32_t CActor::Cull(uint32_t dwCallFlags)
{
    fCamDist = Vec3Length(vPos - pCurCamera->vEye);
    nVisible = GetVisibility();
    // Gives the second view a default. CullSecond has to come after this call, or its result is
    // overwritten. With the flag set, both leave `nVisible2` alone.
    if (!(dwCallFlags & CALLF_NO_SECOND_CULL))
        nVisible2 = nVisible;
    return nVisible;
}

void CActor::CullSecond(uint32_t dwCallFlags)
{
    if (!(dwCallFlags & CALLF_NO_SECOND_CULL))
        nVisible2 = GetVisibility();
}

// Moves only when a direction flag is given, and forward wins if both are.
void CActor::StepClock(uint32_t dwCallFlags)
{
    const float fStep = pModel->fTimeStep * OSEnv.fFI;
    const float fLength = fTimeEnd - fTimeStart;
    // A range of no length must stop rather than loop, as fmod by zero gives no number.
    const bool bStop = (dwCallFlags & CALLF_STOP_AT_END) || fLength == 0;
    if (dwCallFlags & CALLF_FORWARD)
    {
        fTime += fStep;
        // Keeps the overshoot when it loops: in a range of 10 to 30, a clock that reaches 32
        // continues at 12.
        if (fTime > fTimeEnd)
            fTime = bStop ? fTimeEnd : std::fmod(fTime - fTimeStart, fLength) + fTimeStart;
    }
    else if (dwCallFlags & CALLF_BACKWARD)
    {
        fTime -= fStep;
        if (fTime < fTimeStart)
            fTime = bStop ? fTimeStart : fTimeEnd;
    }
}

void CActor::StepAnimation(uint32_t dwCallFlags)
{
    // Looks at the model's whole range, not the part this actor plays: a model without any
    // animation has no clocks to step.
    if (!pModel || dwMeshKind == MESH_M2S || pModel->fTimeStart == pModel->fTimeEnd)
        return;
    if (!(dwFlags & ACTF_PAUSED))
        StepClock(dwCallFlags);
    if (auto* pMSH = GetModel<tagMSHMODEL>())
        StepMSHNodeClocks(*pMSH);
}

bool CActor::ContainsPoint(const tagVEC3& vPoint)
{
    tagVEC3 vOffset = vPoint - vPos;
    // Compares squared lengths to save a root, and does so before the transforms below change the
    // offset.
    const bool bNear = !(dwFlags & ACTF_NO_COLLIDE) && Vec3Dot(vOffset, vOffset) <= fRadius2;
    // The box is the model's before it turns: undo the turn, whose inverse is its transpose.
    tagMATRIX mUnturn = MatrixCompose({}, vRot, {1, 1, 1});
    MatrixTranspose(mUnturn);
    TransformNormal(vOffset, mUnturn);
    TransformNormal(vOffset, mLocal);
    // The box already includes the scale, so the offset is only turned and never divided by it.
    bHit = bNear && IsBetween(vOffset, vBoxMin, vBoxMax);
    return bHit;
}
