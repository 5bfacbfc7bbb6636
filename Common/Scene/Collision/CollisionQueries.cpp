/// The queries of `CCDWorld`.
#include "Common/Scene/Actor/Actor.h"
#include "Common/Scene/Collision/CollisionWorld.h"
#include "Common/Scene/Mesh/MSHAnimation.h"
#include "Common/Scene/SceneSettings.h"

#include <bit>

namespace
{
// Shared, so that no query allocates once their lists have grown.
Opcode::AABBTreeCollider treeCollider;
// Queries overwrite these, so results must be read before the next query starts, and two threads
// must not query at once.
Opcode::PairCache cdPairCache;
Opcode::SphereCache cdSphereCache;
Opcode::FaceList stabbedFaces;

Opcode::Point ToPoint(const tagVEC3& v)
{
    return {v.x, v.y, v.z};
}

bool Qualifies(const tagMSHNODE& node)
{
    return node.pKitModel && !(node.dwFlags & NODEF_NO_COLLISION);
}

// Writes the flag on a miss as well as on a hit, so an earlier result does not linger, and returns
// bSet for use inside a condition.
bool Mark(tagMSHNODE& node, uint32_t dwFlag, bool bSet)
{
    node.dwQueryFlags = bSet ? node.dwQueryFlags | dwFlag : node.dwQueryFlags & ~dwFlag;
    return bSet;
}

/// Runs an exact query on a node that qualifies, and notes the outcome on it.
template <typename TQuery>
uint32_t QueryNode(tagMSHNODE& node, TQuery touches)
{
    // The order of the tests matters. With collision off the node's mark is left as it was, and
    // touches runs only after Qualifies has shown that pKitModel is not null, so the callers'
    // lambdas can dereference it.
    return bCollision && Mark(node, NODEQ_CONTACT, Qualifies(node) && touches()) ? Opcode::CONTACT : 0;
}

bool SpheresMeet(const tagVEC3& vCenterA, float fRadius2A, const tagVEC3& vCenterB, float fRadius2B)
{
    // Squared radii are added, not the radii themselves. Radii 3 and 4 give 25, so centres 6 apart
    // (36) do not meet here although 3 + 4 exceeds 6.
    return fRadius2A + fRadius2B >= Vec3DistanceSq(vCenterA, vCenterB);
}

/// The output of a broad phase, filling up.
struct tagNEARNODES
{
    bool HasRoom() const { return bCollision && count < out.size(); }

    // Writes to the output without a bounds check, so HasRoom must hold before each call. Nodes
    // not reached because the output is full keep their earlier NODEQ_NEAR.
    void Examine(tagMSHNODE& node, bool bEligible)
    {
        if (Mark(node, NODEQ_NEAR, bEligible && SpheresMeet(vCenter, fRadius2, node.vCenter, node.fRadius2)))
            out[count++] = &node;
    }

    tagVEC3 vCenter;
    float fRadius2;
    CCDWorld::CNodes out;
    size_t count = 0;
};

std::array<tagVEC3, 3> CornersOf(const tagMSHNODE& node, const Opcode::Face& face)
{
    // The cast compiles only while a triangle has exactly the size of three tagVEC3.
    return std::bit_cast<std::array<tagVEC3, 3>>(node.pKitModel->GetMesh().GetTriangle(face.dwTriangle));
}

void ReportFace(const tagMSHNODE& node, const Opcode::Face& face, float& fDistance, tagVEC3* pPoint)
{
    fDistance = face.fDistance;
    if (!pPoint)
        return;
    const auto [a, b, c] = CornersOf(node, face);
    *pPoint = a + (b - a) * face.u + (c - a) * face.v;
    TransformNormal(*pPoint, node.mWorld);
}

/// Whether the test holds for any rigid piece of a registered actor, each given with its world matrix.
template <typename TTest>
bool AnyPiece(const CActor& actor, TTest test)
{
    // An actor whose model has no entry touches nothing, even when the nodes of its model have
    // trees.
    const tagCDMESHINFO* pEntry = actor.pModel ? actor.pModel->pCDEntry : nullptr;
    if (!pEntry)
        return false;
    // A model takes one of three forms: a single tree under the actor's matrix, ".msh" nodes with
    // a tree each, or keyframed objects.
    if (pEntry->pKitModel)
        return test(*pEntry->pKitModel, actor.mWorld);
    // A node's own matrix is that of whichever actor of the model was updated last.
    if (const auto* pMesh = actor.GetModel<tagMSHMODEL>())
        return std::ranges::any_of(pMesh->aNodes, [&](const tagMSHNODE& node) {
            return Qualifies(node) && test(*node.pKitModel, GetMSHNodeWorld(*pMesh, node, actor.mWorld));
        });

    const uint32_t dwFrame = actor.pModel->FrameAt(actor.fTime);
    // The keyframe is applied first, taking the piece into the model's space, and then the actor's
    // matrix. The search ends at the first piece that passes.
    return pEntry->objects.FindIf(
        [&](const tagCDMS3OBJECT& object) { return test(object.kitModel, object.keyframes[dwFrame] * actor.mWorld); });
}

bool Touches(const CActor& actor, const Opcode::Model& other, const tagMATRIX& mOther)
{
    return AnyPiece(actor, [&](const Opcode::Model& piece, const tagMATRIX& mPiece) {
        // The models and the matrices must be given in the same order, the piece first and the
        // other second.
        cdPairCache = {&piece, &other};
        return treeCollider.Collide(cdPairCache, mPiece.m, mOther.m) == Opcode::CONTACT;
    });
}
} // namespace

size_t CCDWorld::QuerySphereNodes(const tagVEC3& vCenter, float fRadius2, const CActor& actor, CNodes out)
{
    tagNEARNODES near = {vCenter, fRadius2, out};
    // An actor with another kind of model, or none, yields a count of 0.
    if (auto* pMesh = actor.GetModel<tagMSHMODEL>())
        for (auto node = pMesh->aNodes.begin(); node != pMesh->aNodes.end() && near.HasRoom(); ++node)
            near.Examine(*node, Qualifies(*node));
    return near.count;
}

size_t CCDWorld::QueryActorNodes(const CActor& a, const CActor& b, CNodes out)
{
    const auto* pMesh = b.GetModel<tagMSHMODEL>();
    return pMesh ? QueryActorNodeTable(a, pMesh->aCollisionNodes, out) : 0;
}

size_t CCDWorld::QueryActorNodeTable(const CActor& actor, std::span<tagMSHNODE* const> table, CNodes out)
{
    tagNEARNODES near = {actor.vPos, actor.fRadius2, out};
    // The nodes of the table are taken as eligible without a call to Qualifies; an exact query on
    // them still makes that check.
    for (size_t i = 0; actor.pModel && i < table.size() && near.HasRoom(); ++i)
        near.Examine(*table[i], true);
    return near.count;
}

uint32_t CCDWorld::RayCast(const tagVEC3& vStart, const tagVEC3& vDirection, tagMSHNODE& node, float& fDistance,
                           CTriangle* pTriangle)
{
    return QueryNode(node, [&] {
        // Asking for the closest hit is what allows the front of stabbedFaces to be read as the
        // nearest face.
        const Opcode::RayCollider collider = {.bClosestHit = true, .bCulling = true};
        if (!collider.Collide({ToPoint(vStart), ToPoint(vDirection)}, *node.pKitModel, node.mWorld.m, stabbedFaces))
            return false;
        fDistance = stabbedFaces.front().fDistance;
        // A null pTriangle ends the loop before its first pass.
        for (size_t i = 0; pTriangle && i < pTriangle->size(); ++i)
            SetXYZ((*pTriangle)[i], CornersOf(node, stabbedFaces.front())[i]);
        return true;
    });
}

uint32_t CCDWorld::SphereCast(const tagVEC3& vCenter, float fRadius, tagMSHNODE& node, float& fDistance,
                              tagVEC3* pPoint)
{
    // Receives the distance that this caller does not ask for, since SphereCastBoth reports both
    // ends.
    float fFarthest = 0;
    return SphereCastBoth(vCenter, fRadius, node, fDistance, fFarthest, pPoint, nullptr);
}

uint32_t CCDWorld::SphereCastFar(const tagVEC3& vCenter, float fRadius, tagMSHNODE& node, float& fDistance,
                                 tagVEC3* pPoint)
{
    float fNearest = 0;
    return SphereCastBoth(vCenter, fRadius, node, fNearest, fDistance, nullptr, pPoint);
}

uint32_t CCDWorld::SphereCastBoth(const tagVEC3& vCenter, float fRadius, tagMSHNODE& node, float& fNearest,
                                  float& fFarthest, tagVEC3* pNearPoint, tagVEC3* pFarPoint)
{
    return QueryNode(node, [&] {
        if (!Opcode::SphereCollider().Collide(cdSphereCache, {ToPoint(vCenter), fRadius}, *node.pKitModel,
                                              node.mWorld.m))
            return false;
        // Both reports search the same list, so a sphere that touches a single triangle gets the
        // same distance and point twice.
        ReportFace(node, std::ranges::min(cdSphereCache.faces, {}, &Opcode::Face::fDistance), fNearest, pNearPoint);
        ReportFace(node, std::ranges::max(cdSphereCache.faces, {}, &Opcode::Face::fDistance), fFarthest, pFarPoint);
        return true;
    });
}

uint32_t CCDWorld::CollideActors(const CActor& a, CActor& b)
{
    // The cheap tests come first, then pieces of b against pieces of a until one pair touches: 3
    // pieces against 4 cost at most 12 tree tests. The result is stored on a miss too, which
    // clears an earlier hit.
    b.bHit =
        bCollision && !(b.dwFlags & ACTF_NO_COLLIDE) && SpheresMeet(a.vPos, a.fRadius2, b.vPos, b.fRadius2) &&
        AnyPiece(b, [&](const Opcode::Model& piece, const tagMATRIX& mPiece) { return Touches(a, piece, mPiece); });
    return b.bHit ? Opcode::CONTACT : 0;
}

uint32_t CCDWorld::CollideActorMesh(const CActor& a, const CActor& b)
{
    auto* pMesh = b.GetModel<tagMSHMODEL>();
    if (!pMesh || (b.dwFlags & ACTF_NO_COLLIDE))
        return 0;
    for (tagMSHNODE& node : pMesh->aNodes)
    {
        // This compares true distances, unlike SpheresMeet, so radii 3 and 4 with centres 6 apart
        // go on to the exact test. A node that does not qualify is not called far; it goes to
        // CollideActorNode, which finds no contact and clears its mark.
        const bool bFar = Qualifies(node) && Vec3Length(a.vPos - node.vCenter) > node.fRadius + a.fRadius;
        if (!bFar && CollideActorNode(a, node))
            return Opcode::CONTACT;
    }
    return 0;
}

uint32_t CCDWorld::CollideActorNode(const CActor& a, tagMSHNODE& node)
{
    // The node is placed by its own matrix, so it stands where the last updated actor of its model
    // put it.
    return QueryNode(node, [&] { return Touches(a, *node.pKitModel, node.mWorld); });
}
