/// The points of an actor's model at which things are attached.
#include "Common/Core/Strings/Strings.h"
#include "Common/Scene/Actor/Actor.h"
#include "Common/Scene/Mesh/BatchedModel.h"
#include "Common/Scene/Mesh/MSHModel.h"

#include <algorithm>

namespace
{
constexpr const char* MUZZLE = "muzzle";
constexpr const char* NOZZLE = "nozzle";
constexpr const char* PALM = "palm";

/// Any node of a ".msh" model can be one.
bool IsLocator(const tagMSHNODE&)
{
    return true;
}

bool IsLocator(const tagM3SNODE& node)
{
    return node.dwFlags & M3SF_LOCATOR;
}

// Counts by prefix alone, whereas FindLocator wants the exact numbered name. A count of 3
// therefore does not promise that index 2 exists.
template <typename TModel>
uint32_t CountLocators(const CActor& actor, std::string_view prefix)
{
    const TModel* pModel = actor.GetModel<TModel>();
    const auto isCounted = [&](const auto& node) { return IsLocator(node) && StartsWithNoCase(node.szName, prefix); };
    return pModel ? static_cast<uint32_t>(std::ranges::count_if(pModel->aNodes, isCounted)) : 0;
}

// The return type follows the model's node list, so each format gives its own node type. The
// pointer leads into the model and lasts only as long as the model does.
template <typename TModel>
auto FindLocator(const CActor& actor, const char* szPrefix, uint32_t dwIndex) -> const
    typename decltype(TModel::aNodes)::value_type*
{
    // Indices start at 0 but names at 01: index 0 looks for "muzzle01" and index 9 for "muzzle10".
    const auto szName = CMeshName::Formatted("%s%02u", szPrefix, dwIndex + 1);
    if (const TModel* pModel = actor.GetModel<TModel>())
        for (const auto& node : pModel->aNodes)
            if (IsLocator(node) && EqualsNoCase(node.szName, szName))
                return &node;
    return nullptr;
}

uint32_t CountPoints(const CActor& actor, std::string_view prefix)
{
    // A model of another format counts as 0, so the sum needs no test of the mesh kind.
    return CountLocators<tagMSHMODEL>(actor, prefix) + CountLocators<tagNODEMODEL>(actor, prefix);
}

// Picks the frame from the actor's own clock, so actors that share a model can each be at a
// different one. The node must have a keyframe for that frame.
template <typename TNode>
const tagMATRIX& CurrentKeyframe(const CActor& actor, const TNode& node)
{
    return node.aKeyframes[actor.pModel->FrameAt(actor.fTime)];
}

tagVEC4 GetPoint(const CActor& actor, const char* szPrefix, uint32_t dwIndex)
{
    if (const tagM3SNODE* pNode = FindLocator<tagNODEMODEL>(actor, szPrefix, dwIndex))
    {
        // Built afresh from the transform instead of taken from `mWorld`, so the point is right
        // even if the actor has moved since its last update.
        const tagMATRIX mActor = MatrixCompose(actor.vPos, actor.vRot, actor.GetScale());
        // The keyframe stands on the left because it applies first, placing the node within the
        // model before the actor places the model in the world.
        return ToVec4((CurrentKeyframe(actor, *pNode) * mActor).Translation());
    }

    const tagMSHNODE* pNode = FindLocator<tagMSHMODEL>(actor, szPrefix, dwIndex);
    if (!pNode)
        return vOrigin[0];
    // Without keyframes there is no matrix to look up, and the centre is only as recent as the
    // last update.
    if (pNode->aKeyframes.empty())
        return pNode->vCenter;
    // Not from `vCenter`, which the last update has placed already.
    const tagVEC3 vBoxCenter = Vec3Lerp(pNode->corners[0], pNode->corners[4], 0.5f);
    const tagMATRIX mActor = MatrixComposeY90(actor.vPos, actor.vRot, actor.GetScale());
    return ToVec4(TransformPoint(vBoxCenter, CurrentKeyframe(actor, *pNode) * mActor));
}
} // namespace

uint32_t CActor::CountMuzzles() const
{
    return CountPoints(*this, MUZZLE);
}

uint32_t CActor::CountNozzles() const
{
    return CountPoints(*this, NOZZLE);
}

// Asks only the format in which GetPalmPose looks for palms.
bool CActor::HasPalm() const
{
    return CountLocators<tagNODEMODEL>(*this, PALM) > 0;
}

tagVEC4 CActor::GetMuzzle(uint32_t dwIndex) const
{
    return GetPoint(*this, MUZZLE, dwIndex);
}

tagVEC4 CActor::GetNozzle(uint32_t dwIndex) const
{
    return GetPoint(*this, NOZZLE, dwIndex);
}

tagVEC3 CActor::GetPalm(uint32_t dwIndex) const
{
    tagPALMPOSE pose;
    GetPalmPose(pose, dwIndex);
    return pose.vPos;
}

void CActor::GetPalmPose(tagPALMPOSE& pose, uint32_t dwIndex) const
{
    if (dwMeshKind == MESH_MSS)
        SetXYZ(pose.vPos, {});
    const tagM3SNODE* pPalm = FindLocator<tagNODEMODEL>(*this, PALM, dwIndex);
    if (!pPalm)
        return;

    const tagMATRIX mPalm = CurrentKeyframe(*this, *pPalm) * mWorld;
    // A palm faces along its own negative x axis. Turning that direction by the palm's matrix
    // gives its heading in the world, from which the angles are worked out.
    tagVEC3 vAhead = {-1, 0, 0};
    TransformNormal(vAhead, mPalm);
    SetXYZ(pose.vPos, mPalm.Translation());
    pose.vAngles = DirectionToAngles(vAhead);
}
