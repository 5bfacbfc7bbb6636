/*
 * Draws single textured rectangles through one shared array of four corners. Callers give y
 * downward; the public functions flip it, and the strip helper at the bottom takes y upward and
 * draws with whatever matrices and program are current. Plain 2D quads use the current matrices,
 * turned ones upload a world-view matrix for the one draw and then put the shared one back, and
 * screen quads switch to a pixel projection with culling and lighting off. The bound texture is
 * shared state: functions without a texture parameter rely on an earlier bind.
 */
#include "Common/Render/Draw/Quads.h"

#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Device/Viewport.h"
#include "Common/Render/Draw/VertexBuffer.h"
#include "Common/Render/Draw/View2D.h"
#include "Common/Render/Lighting/Lights.h"
#include "Common/Render/Textures/Texture.h"

namespace
{
/// Every quad is drawn from here, so a run of them sets the attribute pointers once.
std::array<tagQUADVERTEX, VERTICES_PER_QUAD> Corners;
// The epoch in which the pointers were last aimed at `Corners`. The counter starts at 1, so 0
// makes the first quad set them.
uint64_t qwCornersEpoch = 0;

/// The rectangle's y grows upward.
void DrawStrip(const tagFRECT& rc, float z, const tagFRECT& rcUV, uint32_t dwColor)
{
    // Strip order is top-left, top-right, bottom-left, bottom-right, unlike the order around the
    // edge that quad buffers use.
    Corners = {{{{rc.left, rc.top, z}, dwColor, {rcUV.left, rcUV.top}},
                {{rc.right, rc.top, z}, dwColor, {rcUV.right, rcUV.top}},
                {{rc.left, rc.bottom, z}, dwColor, {rcUV.left, rcUV.bottom}},
                {{rc.right, rc.bottom, z}, dwColor, {rcUV.right, rcUV.bottom}}}};
    SetVertexAttribMask(VTX_LAYOUT_SPRITE);
    // `Corners` never moves and GL reads it during the draw, so new contents need no new pointers.
    // They are stale once another pointer call or a forced mask has raised the epoch.
    if (qwCornersEpoch != GetAttribPointerEpoch())
    {
        PointAtSpriteVertices(&Corners[0].vPosition, &Corners[0].dwColor, &Corners[0].vUV, sizeof(tagQUADVERTEX));
        // Read after the pointers are set, because setting them raises the epoch too.
        qwCornersEpoch = GetAttribPointerEpoch();
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, VERTICES_PER_QUAD);
    rsCurrent.dwTris += 2;
}

// With `fTop` at 480, a rectangle from 10 down to 30 becomes one from 470 down to 450, so its top
// is now the larger number.
constexpr tagFRECT MeasureUpward(const tagFRECT& rc, float fTop)
{
    return {rc.left, fTop - rc.top, rc.right, fTop - rc.bottom};
}

/// Draws with a world-view matrix of its own.
void DrawTransformed(tagITEXINFO* pTexture, const tagMATRIX& mtx, const tagFRECT& rc, const tagFRECT& rcUV,
                     uint32_t dwColor)
{
    UploadWorldView(mtx);
    BindTexture(0, pTexture);
    DrawStrip(rc, 0, rcUV, dwColor);
    // Later draws expect the shared world-view matrix, which the upload above displaced.
    UploadWorldView(mtxWorldView);
}

// The matrix stretches a quad of side 1 to the size of `rc`, turns it and moves it to the
// rectangle's centre. The quad is centred on the origin, so the turn leaves its centre in place.
tagMATRIX PlaceUnitQuad(const tagFRECT& rc, const tagVEC3& vAngles)
{
    const tagVEC2 vCenter = MeasureUpward(rc, Get2DViewRect().top).Center();
    return MatrixCompose({vCenter.x, vCenter.y, 0}, vAngles, {rc.Width(), rc.Height(), 1});
}

constexpr tagFRECT UNIT_QUAD = {-0.5f, 0.5f, 0.5f, -0.5f};

void DrawPixelQuad(const tagFRECT& rc, const tagFRECT& rcUV, uint32_t dwColor, float z, EDepthMode depthMode)
{
    tagRENDERSTATE state = GetRenderState();
    state.dwCullFace = 0;
    // A mode can switch depth testing or writing off but never on: what the current state has
    // disabled stays disabled, even with `Keep`.
    state.bDepthTest = state.bDepthTest && depthMode != EDepthMode::NoTest;
    state.bDepthWrite = state.bDepthWrite && depthMode != EDepthMode::NoWrite;
    const CRenderStateScope stateScope(state);
    const CLightingScope unlit(false);
    SetPixelProjection(-1, 1);
    DrawStrip(rc, z, rcUV, dwColor);
}
} // namespace

tagFRECT GetPictureUV(const tagITEXINFO* pTexture)
{
    return pTexture ? tagFRECT{0, 0, pTexture->fU, pTexture->fV} : UV_WHOLE;
}

void DrawQuadCurrent(const tagFRECT& rc, float z, const tagFRECT& rcUV, uint32_t dwColor)
{
    DrawStrip(MeasureUpward(rc, Get2DViewRect().top), z, rcUV, dwColor);
}

void DrawQuad(tagITEXINFO* pTexture, const tagFRECT& rc, float z, const tagFRECT& rcUV, uint32_t dwColor)
{
    BindTexture(0, pTexture);
    DrawQuadCurrent(rc, z, rcUV, dwColor);
}

void DrawQuad2D(tagITEXINFO* pTexture, const tagFRECT& rc, const tagFRECT& rcUV, uint32_t dwColor)
{
    DrawQuad(pTexture, rc, 0, rcUV, dwColor);
}

void DrawPicture(tagITEXINFO* pTexture, const tagFRECT& rc, uint32_t dwColor)
{
    DrawQuad2D(pTexture, rc, GetPictureUV(pTexture), dwColor);
}

void FillRect(const tagFRECT& rc, uint32_t dwColor)
{
    DrawQuad2D(htexWhite, rc, UV_WHOLE, dwColor);
}

void DrawQuadSpinY(tagITEXINFO* pTexture, const tagFRECT& rc, float fAngle, const tagFRECT& rcUV, uint32_t dwColor)
{
    DrawTransformed(pTexture, PlaceUnitQuad(rc, {0, -fAngle, 0}), UNIT_QUAD, rcUV, dwColor);
}

void DrawQuadSpinZ(tagITEXINFO* pTexture, const tagFRECT& rc, float fAngle, const tagFRECT& rcUV, uint32_t dwColor)
{
    DrawTransformed(pTexture, PlaceUnitQuad(rc, {0, 0, -fAngle}), UNIT_QUAD, rcUV, dwColor);
}

void DrawQuadPivot(tagITEXINFO* pTexture, const tagFRECT& rc, tagVEC2 vPivot, float fAngle, const tagFRECT& rcUV,
                   uint32_t dwColor)
{
    // Makes the corners relative to the pivot, so that the matrix can turn them about the origin.
    // For a pivot at (100, 50), x from 90 to 130 becomes -10 to 30, and y from 40 to 70 becomes 10
    // to -20.
    tagFRECT rcAroundPivot = MeasureUpward(rc, vPivot.y);
    OffsetRectF(rcAroundPivot, -vPivot.x, 0);
    const tagMATRIX mtx = MatrixCompose({vPivot.x, GetScreenSize().y - vPivot.y, 0}, {0, 0, -fAngle}, {1, 1, 1});
    DrawTransformed(pTexture, mtx, rcAroundPivot, rcUV, dwColor);
}

void DrawScreenQuad(const tagFRECT& rc, const tagFRECT& rcUV, uint32_t dwColor, float z, EDepthMode depthMode)
{
    DrawPixelQuad(MeasureUpward(rc, GetScreenSize().y), rcUV, dwColor, z, depthMode);
}

void DrawQuadPixelsUp(tagVEC2 vCenter, tagVEC2 vSize, const tagFRECT& rcUV, uint32_t dwColor, float z,
                      EDepthMode depthMode)
{
    // The negated height makes top the larger y, as the strip expects: a centre at 100 and a
    // height of 40 give a top of 120 and a bottom of 80.
    DrawPixelQuad(RectAround(vCenter, {vSize.x, -vSize.y}), rcUV, dwColor, z, depthMode);
}

void DrawDebugTextures(const std::array<tagITEXINFO*, 4>& textures)
{
    constexpr float WIDE = 512;
    constexpr float NARROW = 128;
    constexpr float HIGH = 256;
    for (size_t i = 0; i < textures.size(); ++i)
    {
        const bool bRight = i % 2 != 0;
        // The first two tiles share the lowest row and the next two the row above. On a screen 768
        // high the rows start at 512 and 256.
        const float y = GetScreenSize().y - (i < 2 ? HIGH : 2 * HIGH);
        BindTexture(0, textures[i]);
        DrawScreenQuad(BoxToRect(bRight ? WIDE : 0, y, bRight ? NARROW : WIDE, HIGH));
    }
}

void DrawScreenFade(uint32_t dwKind, uint32_t dwColor)
{
    const tagVEC2 vScreen = GetScreenSize();
    BindTexture(0, htexWhite);
    if (dwKind == SCREEN_FADE_FULL || dwKind == SCREEN_FADE_FLASH)
    {
        DrawQuadPixelsUp(GetScreenRect().Center(), vScreen, UV_WHOLE, dwColor);
    }
    else if (dwKind == SCREEN_FADE_BARS)
    {
        // On a screen 720 high a bar is 45 pixels. Its centre lies half of that from the edge, so
        // it touches the edge; y grows upward here, so the bottom bar comes first.
        const tagVEC2 vBar = {vScreen.x, vScreen.y / 16};
        DrawQuadPixelsUp({vScreen.x / 2, vBar.y / 2}, vBar, UV_WHOLE, dwColor);
        DrawQuadPixelsUp({vScreen.x / 2, vScreen.y - vBar.y / 2}, vBar, UV_FLIPPED, dwColor);
    }
}
