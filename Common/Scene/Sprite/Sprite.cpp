/*
 * Draws one cell of a texture as a quad, by two routes that share one array of four vertices. A
 * billboard is built in the world from the camera's axes, projected here and drawn through flat
 * matrices; flat sprites are built in pixels and drawn directly. Each draw fills the whole array
 * first, so nothing carries over, but two draws must not overlap in time.
 */
#include "Common/Scene/Sprite/Sprite.h"

#include "Common/Core/Maths/Color.h"
#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Draw/Primitives.h"
#include "Common/Render/Lighting/Lights.h"

namespace
{
/// Where a corner lies in a quad, from its top-left.
using CCornerOrder = std::array<tagVEC2, 4>;
constexpr CCornerOrder FAN_ORDER = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
constexpr CCornerOrder STRIP_ORDER = {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
constexpr std::array<uint16_t, 4> QUAD_INDICES = {0, 1, 2, 3};

/// Flat sprites sit half a pixel left of and below their position.
constexpr tagVEC3 PIXEL_SHIFT = {-0.5f, 0.5f, 0};

std::array<tagSCREENVERTEX, 4> vtxSpriteQuad;

/// The axes reach from the centre to the edges.
void FillQuad(const CCornerOrder& order, const tagVEC3& vCenter, const tagVEC3& vRight, const tagVEC3& vDown,
              const tagFRECT& rcUV, uint32_t dwColor)
{
    for (size_t i = 0; i < order.size(); ++i)
    {
        const auto [x, y] = order[i];
        // The factors turn 0 and 1 into -1 and 1, so the corner (1, 0) lies at centre + right -
        // down.
        vtxSpriteQuad[i] = {ToVec4(vCenter + vRight * (2 * x - 1) + vDown * (2 * y - 1)),
                            dwColor,
                            COLOR_BLACK,
                            {rcUV.left + rcUV.Width() * x, rcUV.top + rcUV.Height() * y}};
    }
}

void ProjectQuad()
{
    std::array<tagSOURCEVERTEX, 4> corners;
    for (size_t i = 0; i < corners.size(); ++i)
        corners[i].vPosition = vtxSpriteQuad[i].vPosition;
    ProjectPoints(mtxMain, corners, vtxSpriteQuad);
    // The points are already projected and go through matrices once more, where a w other than 1
    // would scale them again.
    for (tagSCREENVERTEX& vertex : vtxSpriteQuad)
        vertex.vPosition.w = 1;
}

/// Through matrices that undo the viewport terms and keep the depth, so the quad lands where it was projected to.
void DrawProjectedQuad()
{
    const CMatrixScope matrices;
    SetWorldMatrix(mtxIdentity);
    SetViewMatrix(mtxIdentity);
    SetProjectionMatrix(MatrixOrtho(fVpX - fVpHalfW, fVpX + fVpHalfW, fVpY - fVpHalfH, fVpY + fVpHalfH, 1, -1));

    tagRENDERSTATE twoSided = GetRenderState();
    twoSided.dwCullFace = 0;
    const CRenderStateScope state(twoSided);
    const CLightingScope unlit(false);
    DrawIndexedFan(vtxSpriteQuad, QUAD_INDICES);
}
} // namespace

CSprite::CSprite(std::string_view path, int32_t iColumns, int32_t iRows, uint32_t dwTextureFlags)
{
    Load(path, iColumns, iRows, dwTextureFlags);
}

CSprite::CSprite(const CSprite* pOther)
{
    if (!pOther)
        return;
    vPos = pOther->vPos;
    fAngle = pOther->fAngle;
    fWidth = pOther->fWidth;
    fHeight = pOther->fHeight;
    nFrame = pOther->nFrame;
    nFrames = pOther->nFrames;
    // Each sprite's handle gives up its own reference, so the copy has to take another.
    htex = pOther->htex ? AddRefTexture(pOther->htex.get()) : nullptr;
    nColumns = pOther->nColumns;
    fInvColumns = pOther->fInvColumns;
    fInvRows = pOther->fInvRows;
}

void CSprite::Reset()
{
    // Saved first, because the assignment resets the whole position.
    const float w = vPos.w;
    *this = CSprite();
    vPos.w = w;
}

bool CSprite::Load(std::string_view path, int32_t iColumns, int32_t iRows, uint32_t dwTextureFlags)
{
    // Counts below 1 are refused before the divisions. A failure drops the old texture but keeps
    // the old grid.
    htex = iColumns > 0 && iRows > 0 ? LoadTexture(path, dwTextureFlags) : nullptr;
    if (!htex)
        return false;
    nFrames = iColumns * iRows;
    nColumns = iColumns;
    fInvColumns = 1.0f / static_cast<float>(iColumns);
    fInvRows = 1.0f / static_cast<float>(iRows);
    return true;
}

void CSprite::RenderBillboard(uint32_t dwColor) const
{
    BindTexture(0, htex.get());
    // The axis is perpendicular to both camera axes, so the sprite turns within the plane of the
    // screen.
    const tagMATRIX mtxTurn = MatrixRotationAxis(Vec3Cross(vCamUp, vCamRight), fAngle);
    FillQuad(FAN_ORDER, vPos, TransformPoint(vCamRight * (fWidth / 2), mtxTurn),
             -TransformPoint(vCamUp * (fHeight / 2), mtxTurn), GetCell(), dwColor);
    ProjectQuad();
    // The quad lies parallel to the screen, so one corner's depth stands for all four. Outside 0
    // to 1 nothing is drawn.
    if (const float fDepth = vtxSpriteQuad[0].vPosition.z; fDepth > 0 && fDepth < 1)
        DrawProjectedQuad();
}

void CSprite::RenderUpright(uint32_t dwColor, uint32_t dwFlags) const
{
    const tagMATRIX mtxTurn = dwFlags & SPRITEF_NO_TURN ? mtxIdentity : MatrixRotationZ(fAngle);
    DrawFlat(vPos, TransformPoint({fWidth / 2, 0, 0}, mtxTurn), TransformPoint({0, fHeight / 2, 0}, mtxTurn), GetCell(),
             dwColor);
}

void CSprite::RenderCropped(uint32_t dwColor, float fx, float fy) const
{
    tagFRECT rcUV = GetCell();
    rcUV.left += (1 - fx) * fInvColumns;
    rcUV.top += (1 - fy) * fInvRows;
    // The centre moves down by half of what is cut: at a height of 100 and an fy of 0.4 it moves
    // 30 and the half height is 20, so the bottom stays at 50. Across, the part shrinks about the
    // centre.
    DrawFlat(vPos + tagVEC3{0, fHeight / 2 * (1 - fy), 0}, {fWidth / 2 * fx, 0, 0}, {0, fHeight / 2 * fy, 0}, rcUV,
             dwColor);
}

tagFRECT CSprite::GetCell() const
{
    // Frames run left to right, then down: in a grid of 4 columns and 2 rows, frame 5 is row 1,
    // column 1, from (0.25, 0.5) to (0.5, 1).
    const auto [iRow, iColumn] = std::div(nFrame, nColumns);
    const float u = static_cast<float>(iColumn) * fInvColumns;
    const float v = static_cast<float>(iRow) * fInvRows;
    return {u, v, u + fInvColumns, v + fInvRows};
}

void CSprite::DrawFlat(const tagVEC3& vCenter, const tagVEC3& vRight, const tagVEC3& vDown, const tagFRECT& rcUV,
                       uint32_t dwColor) const
{
    BindTexture(0, htex.get());
    FillQuad(STRIP_ORDER, vCenter + PIXEL_SHIFT, vRight, vDown, rcUV, dwColor);
    DrawIndexedStripPixels(vtxSpriteQuad, QUAD_INDICES);
}
