/// The scene's collision registry, and the queries against what is registered.
#pragma once

#include "Common/Core/Lists/List.h"
#include "Common/Core/Memory/Memory.h"
#include "Common/Scene/Mesh/MSHModel.h"
#include "Platform/Collision/Colliders.h"

class CActor;

/// One node of a registered ".m3s" model.
struct tagCDMS3OBJECT
{
    Opcode::Model kitModel;
    std::span<const tagMATRIX> keyframes;
    tagCDMS3OBJECT* pPrev = nullptr;
    tagCDMS3OBJECT* pNext = nullptr;
};

/// A registration. The trees of a ".msh" model hang on its nodes.
struct tagCDMESHINFO
{
    std::unique_ptr<Opcode::Model> pKitModel; ///< Of a model that is one rigid piece.
    tagMODEL* pModel = nullptr;
    uint32_t dwKind = 0;
    CMemBlock cache; ///< The ".ccd" file, while the nodes' trees lie in it.
    CLL<tagCDMS3OBJECT> objects;
    tagCDMESHINFO* pPrev = nullptr;
    tagCDMESHINFO* pNext = nullptr;
};

/// The exact queries return `Opcode::CONTACT` or 0, note that in the node's `NODEQ_CONTACT`, and leave their outputs
/// alone on a miss. With `bCollision` off no query finds anything.
class CCDWorld : CPinned
{
public:
    using CNodes = std::span<tagMSHNODE*>;
    using CTriangle = std::array<tagVEC4, 3>;

    ~CCDWorld();

    /// Gives the nodes their trees: from the ".ccd" file beside the model when that fits them, else built and saved
    /// there. The model remembers the entry, which is null with collision off.
    tagCDMESHINFO* AddMesh(std::string_view modelPath, tagMSHMODEL& model);
    void RemoveMesh(tagCDMESHINFO* pEntry);
    /// Lets the actors of this model, of a `MESH_*` kind, take part in the actor collisions.
    tagCDMESHINFO* Add(tagMODEL& model, uint32_t dwKind);
    void Remove(tagCDMESHINFO* pEntry);

    /// The broad phases fill the output and return the count. They compare the squared distance with the sum of the
    /// squared radii, so they miss spheres that overlap only a little.
    static size_t QuerySphereNodes(const tagVEC3& vCenter, float fRadius2, const CActor& actor, CNodes out);
    static size_t QueryActorNodes(const CActor& a, const CActor& b, CNodes out);
    static size_t QueryActorNodeTable(const CActor& actor, std::span<tagMSHNODE* const> table, CNodes out);

    /// The closest front face; its corners are in the node's own space.
    static uint32_t RayCast(const tagVEC3& vStart, const tagVEC3& vDirection, tagMSHNODE& node, float& fDistance,
                            CTriangle* pTriangle = nullptr);

    /// The nearest and the farthest of the triangles that a sphere touches, each by its point nearest to the centre.
    /// Points are turned and scaled with the node, but not moved with it.
    static uint32_t SphereCast(const tagVEC3& vCenter, float fRadius, tagMSHNODE& node, float& fDistance,
                               tagVEC3* pPoint = nullptr);
    static uint32_t SphereCastFar(const tagVEC3& vCenter, float fRadius, tagMSHNODE& node, float& fDistance,
                                  tagVEC3* pPoint = nullptr);
    static uint32_t SphereCastBoth(const tagVEC3& vCenter, float fRadius, tagMSHNODE& node, float& fNearest,
                                   float& fFarthest, tagVEC3* pNearPoint = nullptr, tagVEC3* pFarPoint = nullptr);

    /// Surface against surface, as of the actors' last update. The result also goes to `b.bHit`.
    static uint32_t CollideActors(const CActor& a, CActor& b);
    /// Against the nodes of a ".msh" actor, which needs no `Add`.
    static uint32_t CollideActorMesh(const CActor& a, const CActor& b);
    static uint32_t CollideActorNode(const CActor& a, tagMSHNODE& node);

private:
    CLL<tagCDMESHINFO> entries;
};

extern std::unique_ptr<CCDWorld> pCDWorld;
