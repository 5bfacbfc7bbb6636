/*
 * Sets the cull mode and texture of each material while a model is drawn, and issues the indexed
 * draws. A `CBatchPainter` binds the model's buffer once; after that each batch goes through the
 * pass test, its material's state and the draw call. The painter's scope member notes the cull
 * mode before anything is drawn, and on destruction restores it and unbinds the buffers, so the
 * painter must live until the last draw.
 */
#include "Common/Scene/Mesh/MeshDraw.h"

#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Lighting/Lights.h"
#include "Common/Scene/SceneSettings.h"

namespace
{
void SetCullFace(uint32_t dwCullFace)
{
    if (rsCurrent.dwCullFace == dwCullFace)
        return;
    tagRENDERSTATE state = GetRenderState();
    state.dwCullFace = dwCullFace;
    SetRenderState(state);
}
} // namespace

CMeshDrawScope::~CMeshDrawScope()
{
    UnbindVertexBuffers();
    SetCullFace(dwCullFace);
}

void CMeshDrawScope::SetSides(const tagMESHMATERIAL& material) const
{
    // 0 culls nothing. The other case takes the value that the scope saved, not the current one,
    // which a two-sided material just before may have set to 0.
    SetCullFace(material.dwFlags & MATF_TWO_SIDED ? 0 : dwCullFace);
}

void CMeshDrawScope::Use(const tagMESHMATERIAL& material) const
{
    SetSides(material);
    BindTexture(0, material.htexDiffuse.get());
}

CBatchPainter::CBatchPainter(const tagBATCHEDMODEL& batchedModel) : model(batchedModel)
{
    SetVertexAttribMask(model.pBuffer->dwAttribs);
    BindVertexBuffer(*model.pBuffer);
    // These vertices have no colours, so they show the material's.
    ReapplyLighting();
}

bool CBatchPainter::IsInPass(const tagMESHBATCH& batch) const
{
    return model.aMaterials[batch.dwMaterial].IsInPass(dwActorPass);
}

void CBatchPainter::Draw(const tagMESHBATCH& batch) const
{
    if (!IsInPass(batch))
        return;
    scope.Use(model.aMaterials[batch.dwMaterial]);
    DrawMeshElements(GL_TRIANGLES, batch.dwFirstIndex, uint64_t{3} * batch.dwDrawTriangles, batch.dwStatTriangles);
}

void CBatchPainter::DrawNode(const tagM3SNODE& node, uint32_t dwFrame, const tagMATRIX& mWorld) const
{
    // The keyframe places the node within the model, so it has to come before the world matrix.
    SetWorldMatrix(node.aKeyframes[dwFrame] * mWorld);
    for (const tagMESHBATCH& batch : std::span(model.aBatches).subspan(node.dwFirstBatch, node.dwBatches))
        Draw(batch);
}

void DrawMeshElements(uint32_t dwPrimitive, uint32_t dwFirstIndex, uint64_t qwIndices, uint32_t dwStatTriangles)
{
    // GL takes a byte offset: first index 300 starts at byte 600.
    if (qwIndices != 0)
        glDrawElements(dwPrimitive, static_cast<GLsizei>(qwIndices), GL_UNSIGNED_SHORT,
                       BufferOffset(dwFirstIndex * sizeof(uint16_t)));
    rsCurrent.dwTris += dwStatTriangles;
}
