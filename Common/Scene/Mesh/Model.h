/// What every loaded model has, whatever its format. Actors share a model through counted references.
#pragma once

#include "Common/Scene/Culling/BoxCulling.h"
#include "Common/Scene/Mesh/MeshMaterial.h"

struct tagCDMESHINFO;

constexpr uint32_t MODELF_SPECIAL = 0x00000002; ///< Takes part in the special pass; a ".msh" model has water.
constexpr uint32_t MODELF_BLENDED = 0x00000004; ///< Has blended materials.
constexpr uint32_t MODELF_TURNED = 0x40000000;  ///< Is in the engine's axes.
constexpr uint32_t MODELF_Y_UP = 0x80000000;    ///< Getting there takes only a quarter turn about y.

struct tagMODEL : CPinned
{
    /// Also removes `pCDEntry` from the collision world.
    virtual ~tagMODEL();

    /// The keyframe at an animation time. The frames repeat in both directions, and without a time step it is 0.
    uint32_t FrameAt(float fTime) const;

    uint32_t dwRefs = 0;
    uint32_t dwFlags = 0;
    float fUnitScale = 1;
    tagVEC3 vBoxMin;
    tagVEC3 vBoxMax;
    float fTimeStart = 0;
    float fTimeEnd = 0;
    float fTimeStep = 0; ///< From one keyframe to the next, which is also one reference frame at normal speed.
    CBoxCorners corners;

    uint32_t dwFrames = 1; ///< The keyframes of each node that has any. Never 0.
    std::vector<tagMESHMATERIAL> aMaterials;

    /// The triangles, for collision; a ".m5s" model keeps none. Each ".msh" node counts its indices from its own first
    /// vertex.
    std::vector<tagVEC3> aCollisionVertices;
    std::vector<uint32_t> aCollisionIndices;
    /// The whole model's entry from `CCDWorld::Add`.
    tagCDMESHINFO* pCDEntry = nullptr;
};

/// Drops a reference; the last one frees the model.
void ReleaseModel(tagMODEL* pModel);

/// One reference to a model.
using CModelHandle = CHandle<tagMODEL, ReleaseModel>;

/// Null gives null.
CModelHandle AddRefModel(tagMODEL* pModel);

/// A `VISIBILITY_*`; a null model is culled.
int32_t CullModelBox(const tagMODEL* pModel, const tagMATRIX& mWorld);

/// Takes a box's two corners through the matrix without its translation, and sorts them again along each axis.
void TurnBox(tagVEC3& vMin, tagVEC3& vMax, const tagMATRIX& mtx);
