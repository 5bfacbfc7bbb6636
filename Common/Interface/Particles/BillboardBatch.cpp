/*
 * Draws sprites from a fixed pool, whose records move between a free and a used list. The queue
 * holds pointers, not copies, so a record is drawn as it stands when Render runs. Render goes over
 * the queue once for each blend mode, and both passes share one cursor into the vertex buffer. As
 * the queue is capped at the buffer's size, the two passes fit into it together.
 */
#include "Common/Interface/Particles/BillboardBatch.h"

#include "Common/Core/Maths/Integer.h"
#include "Common/Core/Maths/Matrix.h"
#include "Common/Render/Device/Fog.h"
#include "Common/Render/Device/RenderState.h"

#include <algorithm>
#include <optional>

namespace
{
size_t PoolStride(size_t recordSize)
{
    // Each record has to start aligned and hold at least a `tagBBOARDINFO`. If that is 56 bytes
    // aligned to 8, a request for 61 gives 64, and one for 30 gives 56.
    return RoundUp(std::max(recordSize, sizeof(tagBBOARDINFO)), alignof(tagBBOARDINFO));
}
} // namespace

void CBillboardBatch::CPoolList::Reset()
{
    pHead = pTail = nullptr;
    nCount = 0;
}

CBillboardBatch::CBillboardBatch(size_t recordSize, std::string_view texturePath, uint32_t dwColumns, uint32_t dwLines,
                                 uint32_t dwLoadFlags)
    : CBillboardBatch(recordSize, LoadTexture(texturePath, dwLoadFlags), dwColumns, dwLines)
{
}

CBillboardBatch::CBillboardBatch(size_t recordSize, tagITEXINFO* pImage, uint32_t dwColumns, uint32_t dwLines)
    : CBillboardBatch(recordSize, AddRefTexture(pImage), dwColumns, dwLines)
{
}

// Members are initialised in the order of the class, so the pool has to stay declared after the
// record size. At least one column and row keeps the divisions from zero.
CBillboardBatch::CBillboardBatch(size_t recordSize, CTextureHandle pImage, uint32_t dwColumns, uint32_t dwLines)
    : dwRecordSize(PoolStride(recordSize)), dwCols(std::max(dwColumns, 1u)), dwRows(std::max(dwLines, 1u)),
      dwFrames(dwCols * dwRows), fFrameU(1 / static_cast<float>(dwCols)), fFrameV(1 / static_cast<float>(dwRows)),
      pPool(CMemBlock::AllocZeroed(dwRecordSize * MAX_SPRITES)), pVB(CreateQuadBuffer(MAX_SPRITES))
{
    if (!pPool || !pVB)
        return;
    pTexture = std::move(pImage);
    // The records lie inside the pool's block, so the `unique_ptr` here must never come to delete
    // one.
    for (size_t i = 0; i < MAX_SPRITES; ++i)
        llFree.AddTail(std::unique_ptr<tagBBOARDINFO>(new (pPool.Data() + i * dwRecordSize) tagBBOARDINFO));
    bReady = true;
}

tagBBOARDINFO* CBillboardBatch::NewItem()
{
    // A reused record gets the defaults, except that it keeps its old `fPosW`.
    return llFree.pHead ? NewItemCopy({.fPosW = llFree.pHead->fPosW}) : nullptr;
}

tagBBOARDINFO* CBillboardBatch::NewItemCopy(const tagBBOARDINFO& source)
{
    std::unique_ptr<tagBBOARDINFO> pItem = llFree.Detach(llFree.pHead);
    // This copies the source's list links as well, so it has to come before `AddTail` sets them.
    // Room behind the record is not copied.
    if (pItem)
        *pItem = source;
    return llUsed.AddTail(std::move(pItem));
}

void CBillboardBatch::FreeItem(tagBBOARDINFO* pItem)
{
    llFree.AddTail(llUsed.Detach(pItem));
}

void CBillboardBatch::Queue(const tagBBOARDINFO* pItem)
{
    if (bReady && pItem && dwQueued < MAX_SPRITES)
        ppQueue[dwQueued++] = pItem;
}

void CBillboardBatch::Render()
{
    uint32_t dwQuadCursor = 0;
    RenderPass(BBOARD_PASS_ALPHA, dwQuadCursor);
    RenderPass(BBOARD_PASS_ADD, dwQuadCursor);
    dwQueued = 0;
}

void CBillboardBatch::RenderPass(uint32_t dwPass, uint32_t& dwQuadCursor) const
{
    const std::span queue(ppQueue.data(), dwQueued);
    const auto nQuads = static_cast<int32_t>(std::ranges::count(queue, dwPass, &tagBBOARDINFO::dwPass));
    if (nQuads == 0)
        return;

    const bool bAdditive = dwPass == BBOARD_PASS_ADD;
    const CBlendScope blend(bAdditive ? BLEND_ADD : BLEND_ALPHA);

    // Fog would add its own colour to the light.
    std::optional<CNoFogScope> noFog;
    if (bAdditive)
        noFog.emplace();

    CQuadStream stream(*pVB, pTexture.get(), dwQuadCursor, nQuads);
    for (const tagBBOARDINFO* pItem : queue)
    {
        if (pItem->dwPass == dwPass)
            BuildQuad(stream.Next(), *pItem);
    }
}

void CBillboardBatch::BuildQuad(CQuad quad, const tagBBOARDINFO& item) const
{
    tagVEC3 vRight = vCamRight * (item.fWidth / 2);
    tagVEC3 vUp = vCamUp * (item.fHeight / 2);
    // The axis is perpendicular to both half extents, so the turn keeps the sprite in the camera's
    // plane.
    const tagMATRIX mtxTurn = MatrixRotationAxis(Vec3Cross(vRight, vUp), item.fAngle);
    TransformNormal(vRight, mtxTurn);
    TransformNormal(vUp, mtxTurn);

    // In a grid of 4 columns and 2 rows, frame 6 is column 2 of row 1, so both u and v start at
    // 0.5.
    const float u = static_cast<float>(item.dwFrame % dwCols) * fFrameU;
    const float v = static_cast<float>(item.dwFrame / dwCols) * fFrameV;
    FillQuad(quad, {item.fX, item.fY, item.fZ}, vRight, vUp, item.dwColor, {u, v, u + fFrameU, v + fFrameV});
}
