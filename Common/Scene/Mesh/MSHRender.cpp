/*
 * Draws a ".msh" model unlit, by one of two routes. RenderMSHModel and RenderMSHBlendedOnly walk
 * the nodes and go by their visibility, while the queued draws follow the lists that
 * UpdateMSHModel filled, grouped by material. Both leave out the water, which RenderMSHWater
 * blends in by itself. All of them draw through CSubmeshPainter, which binds the vertex buffer
 * once and then shifts the attributes from node to node. The water's texture frame and tick are
 * globals, so all models show the same frame.
 */
#include "Common/Scene/Mesh/MSHRender.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Maths/Color.h"
#include "Common/Render/Device/Fog.h"
#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Lighting/Lights.h"
#include "Common/Render/Shaders/Program.h"
#include "Common/Scene/Mesh/MeshDraw.h"
#include "Common/Scene/SceneSettings.h"
#include "Common/Scene/Sky/Sky.h"

uint32_t dwWaterFrame = 0;
uint32_t dwWaterTick = 0;

namespace
{
constexpr float WATER_SWELL = 0.1f;
constexpr uint32_t WATER_FRAME_TICKS = 7;

/// Binds a model's vertices, for drawing its submeshes unlit.
class CSubmeshPainter
{
public:
    /// A colour other than 0 takes the place of the vertices' own.
    explicit CSubmeshPainter(const tagMSHMODEL& mshModel, uint32_t dwColor = 0) : model(mshModel)
    {
        model.VertexBuffer.Bind();
        // With a colour given, the colour array is left out of the mask, so the constant attribute
        // set below applies to every vertex.
        SetVertexAttribMask(dwColor == 0 ? VTX_LAYOUT_SPRITE : VTX_ATTR_POSITION | VTX_ATTR_TEXCOORD0);
        if (const tagVEC4 vColor = UnpackColor(dwColor); dwColor != 0)
            glVertexAttrib4f(VTX_SLOT_COLOR0, vColor.x, vColor.y, vColor.z, vColor.w);
    }

    /// The node's submeshes whose material the filter accepts.
    template <typename TFilter>
    void Draw(const tagMSHNODE& node, TFilter filter) const
    {
        Bind(node);
        for (const tagMSHSUBMESH& submesh : node.submeshes)
        {
            const tagMESHMATERIAL& material = model.aMaterials[submesh.dwMaterial];
            if (!filter(material))
                continue;
            // Water takes only the sides from its material, because DrawWater has already chosen
            // the texture and the blending.
            if (node.dwFlags & NODEF_WATER)
                scope.SetSides(material);
            else
                scope.Use(material);
            DrawMeshElements(submesh.dwPrimitive, submesh.dwFirstIndex, submesh.IndexCount(), submesh.dwStatTriangles);
        }
    }

private:
    void Bind(const tagMSHNODE& node) const
    {
        // The model's vertex buffer must still be bound, since OpenGL ties the pointers to the
        // buffer bound at this moment. For a node at byte 240 the colour starts at 252 and the
        // texture coordinates at 256.
        const auto at = [&](size_t offset) { return BufferOffset(node.vertexOffset + offset); };
        SetVertexAttribPointer(VTX_SLOT_POSITION, 3, GL_FLOAT, model.dwStride, at(0));
        SetVertexAttribPointer(VTX_SLOT_COLOR0, 4, GL_UNSIGNED_BYTE, model.dwStride, at(MSH_COLOR_OFFSET));
        SetVertexAttribPointer(VTX_SLOT_TEXCOORD0, 2, GL_FLOAT, model.dwStride, at(MSH_UV_OFFSET));
        node.IndexBuffer.Bind();
    }

    const tagMSHMODEL& model;
    CMeshDrawScope scope;
    CLightingScope unlit{false};
};

bool AnyMaterial(const tagMESHMATERIAL&)
{
    return true;
}

template <typename TFilter>
void DrawNodes(const tagMSHMODEL& model, TFilter filter)
{
    const CSubmeshPainter painter(model);
    for (const tagMSHNODE& node : model.aNodes)
    {
        if (!node.IsShownSolid())
            continue;
        SetWorldMatrix(node.mWorld);
        painter.Draw(node, filter);
    }
}

// The light count shares a vector with the alpha reference and the fog factor, so these are sent
// again with it. With no current program it does nothing.
void SetLightCount(float fLights)
{
    if (pCurProgram)
        SetUniformVec4(pCurProgram->LightCtrl, 0, fLights, fAlphaRef, fFogCoef);
}

void DrawQueuedNode(const CSubmeshPainter& painter, const tagMSHNODE& node, const tagMESHMATERIAL& material)
{
    if (node.dwFlags & NODEF_TWO_LIGHTS)
        SetLightCount(2);
    // A node from the static queue relies on the matrix that DrawQueues has set.
    if (node.dwFlags & NODEF_ANIMATED)
        SetWorldMatrix(node.mWorld);
    // Comparing addresses is enough, because both references point into the same aMaterials.
    painter.Draw(node, [&](const tagMESHMATERIAL& other) { return &other == &material; });
    if (node.dwFlags & NODEF_TWO_LIGHTS)
        SetLightCount(1);
}

void DrawQueues(const tagMSHMODEL& model, uint32_t dwPass)
{
    const CSubmeshPainter painter(model);
    // The static nodes come first, since they all go by this matrix.
    SetWorldMatrix(model.mModel);
    // The queue is the outer loop, so every material's static nodes are drawn before the first
    // animated node changes the world matrix.
    for (const auto pQueue : {&tagMESHMATERIAL::aStaticQueue, &tagMESHMATERIAL::aAnimatedQueue})
        for (const tagMESHMATERIAL& material : model.aMaterials)
            if (material.IsInPass(dwPass))
                for (const tagMSHNODE* pNode : material.*pQueue)
                    DrawQueuedNode(painter, *pNode, material);
}

void DrawWater(const tagMSHMODEL& model, tagMSHNODE& water)
{
    const CSubmeshPainter painter(model, model.dwWaterColor);
    tagRENDERSTATE state = GetRenderState();
    state.dwBlend = BLEND_ALPHA;
    state.bDepthWrite = false;
    const CRenderStateScope translucent(state);

    // The height is replaced, not added to, so repeated draws do not drift: it stays between -0.1
    // and 0.1 and reaches 0.1 at a phase of a quarter turn.
    water.mWorld[13] = std::sin(model.fWaterPhase) * WATER_SWELL;
    SetWorldMatrix(water.mWorld);
    BindTexture(0, pSky->htexWater[dwWaterFrame].get());
    painter.Draw(water, AnyMaterial);
}

void StepWaterTexture()
{
    const uint32_t dwNow = pTimer->dwTicks;
    // A clock that has gone back would make the unsigned difference wrap to a huge number and
    // change the frame at once. With a last tick of 100 and a present one of 3, the wait now
    // counts from 0.
    if (dwNow < dwWaterTick)
        dwWaterTick = 0;
    if (dwNow - dwWaterTick < WATER_FRAME_TICKS)
        return;
    // However many ticks have passed, one call moves on by one frame only.
    dwWaterTick = dwNow;
    dwWaterFrame = (dwWaterFrame + 1) % pSky->nWater;
}
} // namespace

void RenderMSHModel(const tagMSHMODEL& model)
{
    DrawNodes(model, AnyMaterial);
}

void RenderMSHBlendedOnly(const tagMSHMODEL& model)
{
    DrawNodes(model, [](const tagMESHMATERIAL& material) { return material.IsInPass(ACTOR_PASS_BLENDED); });
}

void RenderMSHQueued(const tagMSHMODEL& model)
{
    DrawQueues(model, ACTOR_PASS_MAIN);
}

void RenderMSHQueuedBlended(const tagMSHMODEL& model)
{
    DrawQueues(model, ACTOR_PASS_BLENDED);
}

void RenderMSHWater(tagMSHMODEL& model)
{
    if (!model.pWaterNode)
        return;
    if (model.pWaterNode->iVisibility != VISIBILITY_CULLED)
        DrawWater(model, *model.pWaterNode);
    // Runs even when the water is culled, so the animation goes on out of sight. Several models
    // with water do not speed it up, since the tick test is shared.
    StepWaterTexture();
}
