/// What ".m2s", ".m3s" and ".m5s" models have in common: lit vertices in one buffer, drawn in batches.
#pragma once

#include "Common/Render/Draw/VertexBuffer.h"
#include "Common/Scene/Mesh/Model.h"

/// A run of the model's indices. A strip is drawn as a list too.
struct tagMESHBATCH
{
    uint32_t dwMaterial = 0;
    uint32_t dwPrimitive = 0; ///< `GL_TRIANGLES` or `GL_TRIANGLE_STRIP`.
    uint32_t dwFirstIndex = 0;
    uint32_t dwIndices = 0;
    uint32_t dwDrawTriangles = 0;
    uint32_t dwStatTriangles = 0; ///< What the frame's statistic counts.
};

struct tagBATCHEDMODEL : tagMODEL
{
    std::vector<tagMESHBATCH> aBatches;
    CVertexBufferHandle pBuffer;
};

constexpr uint32_t M3SF_LOCATOR = 0x00010; ///< Found by its name.
constexpr uint32_t M3SF_HIDDEN = 0x00020;
constexpr uint32_t M5SF_SKINNED = 0xf0000; ///< Any of these bits.

/// A node of a ".m3s" model or a part of a ".m5s" model.
struct tagM3SNODE
{
    uint32_t dwFlags = 0;
    uint32_t dwFirstBatch = 0;
    uint32_t dwBatches = 0;
    tagVEC3 vPivot; ///< Where it starts from when the model breaks up.
    CMeshName szName;
    std::vector<tagMATRIX> aKeyframes;          ///< `tagMODEL::dwFrames` of them.
    std::span<const uint32_t> collisionIndices; ///< Its share of the model's; empty in a ".m5s" model.
};

/// A model whose batches move with the keyframes of their nodes.
struct tagNODEMODEL : tagBATCHEDMODEL
{
    std::vector<tagM3SNODE> aNodes;
};
