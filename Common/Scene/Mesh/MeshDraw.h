/// For the draws of every format: the state that they set for each material, and put back at the end.
#pragma once

#include "Common/Render/Device/RenderState.h"
#include "Common/Scene/Mesh/BatchedModel.h"

/// When it is left, no buffer is bound and faces are culled as before.
class [[nodiscard]] CMeshDrawScope : CPinned
{
public:
    CMeshDrawScope() = default;
    ~CMeshDrawScope();

    /// Culls no faces of a two-sided material, and those of any other as the scope found it.
    void SetSides(const tagMESHMATERIAL& material) const;
    /// The sides and the texture.
    void Use(const tagMESHMATERIAL& material) const;

private:
    uint32_t dwCullFace = rsCurrent.dwCullFace;
};

/// Binds a model's vertices, for drawing those of its batches that belong to `dwActorPass`.
class [[nodiscard]] CBatchPainter
{
public:
    explicit CBatchPainter(const tagBATCHEDMODEL& batchedModel);

    bool IsInPass(const tagMESHBATCH& batch) const;
    void Draw(const tagMESHBATCH& batch) const;
    /// Draws a node's batches rigidly, at one of its keyframes.
    void DrawNode(const tagM3SNODE& node, uint32_t dwFrame, const tagMATRIX& mWorld) const;

private:
    const tagBATCHEDMODEL& model;
    CMeshDrawScope scope;
};

/// A place in a bound GL buffer, as GL takes it.
inline const void* BufferOffset(size_t offset)
{
    return reinterpret_cast<const void*>(offset);
}

/// Draws from the bound 16-bit indices, and adds to the frame's triangles.
void DrawMeshElements(uint32_t dwPrimitive, uint32_t dwFirstIndex, uint64_t qwIndices, uint32_t dwStatTriangles);
