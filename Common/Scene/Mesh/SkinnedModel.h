/// The ".m5s" format: parts that move rigidly, and parts whose submeshes follow up to four bones.
#pragma once

#include "Common/Scene/Mesh/BatchedModel.h"

constexpr uint32_t SUBMESH_BONES = 4;
constexpr int32_t NO_BONE = -1;

/// The bones behind a submesh's four vertex weights. The weights beyond `dwBones` follow the part itself.
struct tagM5SSKIN
{
    uint32_t dwBones = 0;
    std::array<int32_t, SUBMESH_BONES> iBoneIds{};
};

/// Its batches are its submeshes, and its nodes its parts.
struct tagM5SMODEL : tagNODEMODEL
{
    std::vector<tagM5SSKIN> aSkins;        ///< One for each batch.
    std::vector<tagMATRIX> aBoneKeyframes; ///< All bones of one frame, then those of the next.
    std::vector<tagMATRIX> aBindMatrices;  ///< One for each bone.
};

/// For a model that nobody holds a reference to.
void FreeM5SModel(tagM5SMODEL* pModel);

/// Null for a file that is missing or damaged.
CHandle<tagM5SMODEL, FreeM5SModel> LoadM5SModel(std::string_view path);

/// Draws the materials of `dwActorPass`, and leaves the basic program current.
void RenderM5SModel(const tagM5SMODEL& model, float fTime, const tagMATRIX& mWorld);
