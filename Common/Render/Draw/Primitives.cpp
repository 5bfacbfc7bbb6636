/*
 * Draws small fans, strips and lines straight from arrays in main memory. The indexed calls meet
 * in one helper that points the sprite attributes at the caller's vertices and draws at once, so
 * the arrays need to live no longer than the call. A line in the world becomes a camera-facing
 * strip, projected on the CPU and sent down the pixel path, while the 2D line sets up its own
 * attributes and then puts the sprite layout back.
 */
#include "Common/Render/Draw/Primitives.h"

#include "Common/Core/Maths/Color.h"
#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Device/Viewport.h"
#include "Common/Render/Draw/VertexAttribs.h"
#include "Common/Render/Draw/View2D.h"
#include "Common/Render/Lighting/Lights.h"
#include "Common/Render/Textures/Texture.h"

namespace
{
void DrawIndexed(GLenum mode, std::span<const tagSCREENVERTEX> vertices, std::span<const uint16_t> indices)
{
    // Fewer than three indices make no triangle, and the unsigned subtraction in the count below
    // would wrap.
    if (vertices.empty() || indices.size() < 3)
        return;
    SetVertexAttribMask(VTX_LAYOUT_SPRITE);
    PointAtSpriteVertices(&vertices[0].vPosition, &vertices[0].dwColor, &vertices[0].vUV, sizeof(tagSCREENVERTEX));
    glDrawElements(mode, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    // A strip or fan gains a triangle with each index after the second, so 4 indices count as 2.
    rsCurrent.dwTris += indices.size() - 2;
}
} // namespace

void DrawIndexedFan(std::span<const tagSCREENVERTEX> vertices, std::span<const uint16_t> indices)
{
    DrawIndexed(GL_TRIANGLE_FAN, vertices, indices);
}

void DrawIndexedStripPixels(std::span<const tagSCREENVERTEX> vertices, std::span<const uint16_t> indices)
{
    const CMatrixScope matrices;
    SetWorldMatrix(mtxIdentity);
    SetViewMatrix(mtxIdentity);
    SetProjectionMatrix(MatrixOrtho(0, GetScreenSize().x, GetScreenSize().y, 0, -DEPTH_2D, DEPTH_2D));

    tagRENDERSTATE state = GetRenderState();
    state.dwCullFace = 0;
    state.bDepthTest = false;
    const CRenderStateScope stateScope(state);
    const CLightingScope unlit(false);
    DrawIndexed(GL_TRIANGLE_STRIP, vertices, indices);
}

void DrawLine2D(const tagVEC3& vStart, const tagVEC3& vEnd, uint32_t dwColor)
{
    const float fTop = Get2DViewRect().top;
    const tagVEC3 ends[] = {{vStart.x, fTop - vStart.y, vStart.z}, {vEnd.x, fTop - vEnd.y, vEnd.z}};
    const tagVEC4 vColor = UnpackColor(dwColor);

    SetVertexAttribMask(VTX_ATTR_POSITION, true);
    UnbindVertexBuffers();
    SetVertexAttribPointer(VTX_SLOT_POSITION, 3, GL_FLOAT, sizeof(tagVEC3), ends);
    // With the colour array switched off, GL takes this constant for both ends.
    glVertexAttrib4f(VTX_SLOT_COLOR0, vColor.x, vColor.y, vColor.z, vColor.w);
    glDrawArrays(GL_LINES, 0, 2);
    // The pointer call above moved the epoch on, so the next quad sets its pointers anew instead
    // of reading `ends`.
    SetVertexAttribMask(VTX_LAYOUT_SPRITE, true);
}

void DrawLine3D(tagITEXINFO* pTexture, float fWidth, const tagLINEEND& start, const tagLINEEND& end, bool bAcross)
{
    const tagVEC3 vHalf = vCamRight * (fWidth / 2);
    const tagSOURCEVERTEX corners[] = {
        {start.vPosition - vHalf}, {start.vPosition + vHalf}, {end.vPosition - vHalf}, {end.vPosition + vHalf}};
    const float v = bAcross ? 1 : 0;
    tagSCREENVERTEX vertices[] = {{.dwColor = start.dwColor, .vUV = {0, v}},
                                  {.dwColor = start.dwColor, .vUV = {0, 1 - v}},
                                  {.dwColor = end.dwColor, .vUV = {1, v}},
                                  {.dwColor = end.dwColor, .vUV = {1, 1 - v}}};
    constexpr uint16_t INDICES[] = {0, 1, 2, 3};

    ProjectPoints(mtxMain, corners, vertices);
    BindTexture(0, pTexture);
    DrawIndexedStripPixels(vertices, INDICES);
}
