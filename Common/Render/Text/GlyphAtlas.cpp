/*
 * Packs glyph images into one block of texels and copies that block to a texture. The skyline in
 * `pNodes` records, from left to right, the row below which each stretch is free; `GetAtlasRegion`
 * picks a place and raises the skyline there. `SetAtlasRegion` then writes the image to memory
 * only, and it shows in the texture after the next `UploadGlyphAtlas`.
 */
#include "Common/Render/Text/GlyphAtlas.h"

#include "Common/Render/Text/FontDefaults.h"
#include "Common/Render/Textures/TextureUpload.h"

#include <optional>
#include <tuple>

namespace
{
constexpr int32_t BORDER = 1;
// The smallest side that leaves one texel between the two borders.
constexpr uint32_t MIN_SIDE = 2 * BORDER + 1;
constexpr uint32_t MAX_SIDE = 16384;

uint32_t FormatOf(const tagGLYPHATLAS& atlas)
{
    return atlas.dwDepth == ATLAS_DEPTH_RGBA ? GL_RGBA : atlas.dwDepth == ATLAS_DEPTH_RGB ? GL_RGB : GL_ALPHA;
}

struct tagPLACE
{
    size_t index = 0;
    int32_t y = 0;
    int32_t iNodeWidth = 0;
};

std::optional<tagPLACE> FindLowestPlace(const tagGLYPHATLAS& atlas, int32_t iWidth, int32_t iHeight)
{
    std::optional<tagPLACE> best;
    for (size_t i = 0; i < VectorSize(*atlas.pNodes); ++i)
    {
        const tagPLACE place = {i, FitAtlasNode(atlas, i, iWidth, iHeight), VectorGet(*atlas.pNodes, i).iWidth};
        // The lowest resting row wins, and among equal rows the narrowest node, which keeps wide
        // stretches free for wide images. On a full tie the leftmost stays.
        if (place.y >= 0 && (!best || std::tie(place.y, place.iNodeWidth) < std::tie(best->y, best->iNodeWidth)))
            best = place;
    }
    return best;
}

/// Takes what a new node covers away from the nodes after it.
void CutCoveredNodes(tagVECTOR<tagATLASNODE>& nodes, size_t index)
{
    // With a new node from x 1 to 11, a next node at 1 of width 8 would keep 1 + 8 - 11 = -2 and
    // is erased. One at 9 of width 20 then becomes 11 with width 18, and the loop ends, as the
    // nodes after it are not covered.
    const int32_t iEnd = VectorGet(nodes, index).x + VectorGet(nodes, index).iWidth;
    while (index + 1 < VectorSize(nodes))
    {
        tagATLASNODE& next = VectorGet(nodes, index + 1);
        next = {iEnd, next.y, next.x + next.iWidth - iEnd};
        if (next.iWidth > 0)
            return;
        VectorErase(nodes, index + 1);
    }
}
} // namespace

CGlyphAtlasHandle CreateGlyphAtlas(uint32_t dwWidth, uint32_t dwHeight, uint32_t dwDepth)
{
    if (std::min(dwWidth, dwHeight) < MIN_SIDE || std::max(dwWidth, dwHeight) > MAX_SIDE ||
        (dwDepth != ATLAS_DEPTH_ALPHA && dwDepth != ATLAS_DEPTH_RGB && dwDepth != ATLAS_DEPTH_RGBA))
        return nullptr;
    CGlyphAtlasHandle pAtlas(NewFontRecord<tagGLYPHATLAS>());
    if (!pAtlas)
        return nullptr;
    pAtlas->dwWidth = dwWidth;
    pAtlas->dwHeight = dwHeight;
    pAtlas->dwDepth = dwDepth;
    pAtlas->pNodes = CreateVector<tagATLASNODE>();
    pAtlas->pData.reset(static_cast<uint8_t*>(FontPoolAlloc(size_t{dwWidth} * dwHeight * dwDepth)));
    if (!pAtlas->pNodes || !pAtlas->pData)
        return nullptr;
    // The new block has no defined content, so it is zeroed before the first upload sends it.
    ClearGlyphAtlas(*pAtlas);
    UploadGlyphAtlas(*pAtlas);
    return pAtlas;
}

void DeleteGlyphAtlas(tagGLYPHATLAS* pAtlas)
{
    DeleteFontRecord(pAtlas);
}

void ClearGlyphAtlas(tagGLYPHATLAS& atlas)
{
    VectorClear(*atlas.pNodes);
    // One node spans the room between the borders: {1, 1, 254} for a width of 256.
    VectorPushBack(*atlas.pNodes, {BORDER, BORDER, static_cast<int32_t>(atlas.dwWidth) - 2 * BORDER});
    atlas.dwUsed = 0;
    std::ranges::fill(atlas.Texels(), 0);
}

int32_t FitAtlasNode(const tagGLYPHATLAS& atlas, size_t index, int32_t iWidth, int32_t iHeight)
{
    const tagVECTOR<tagATLASNODE>& nodes = *atlas.pNodes;
    const int32_t x = VectorGet(nodes, index).x;
    if (iWidth > static_cast<int32_t>(atlas.dwWidth) - BORDER - x)
        return -1;
    int32_t y = VectorGet(nodes, index).y;
    // A region wider than its first node rests on the highest of the nodes below it; the gaps
    // above the lower ones are lost.
    for (size_t i = index + 1; i < VectorSize(nodes) && VectorGet(nodes, i).x < x + iWidth; ++i)
        y = std::max(y, VectorGet(nodes, i).y);
    // In an atlas 256 high a region at row 200 may be 255 - 200 = 55 high, which leaves the last
    // row empty.
    return iHeight > static_cast<int32_t>(atlas.dwHeight) - BORDER - y ? -1 : y;
}

void MergeAtlasNodes(tagGLYPHATLAS& atlas)
{
    tagVECTOR<tagATLASNODE>& nodes = *atlas.pNodes;
    // Runs from the back, so that erasing a node does not shift the pairs still to be compared,
    // and a run of equal nodes folds into its first. The skyline must hold at least one node.
    for (size_t i = VectorSize(nodes) - 1; i > 0; --i)
    {
        if (VectorGet(nodes, i - 1).y != VectorGet(nodes, i).y)
            continue;
        VectorGet(nodes, i - 1).iWidth += VectorGet(nodes, i).iWidth;
        VectorErase(nodes, i);
    }
}

tagATLASREGION GetAtlasRegion(tagGLYPHATLAS& atlas, int32_t iWidth, int32_t iHeight)
{
    const std::optional<tagPLACE> place = FindLowestPlace(atlas, iWidth, iHeight);
    if (!place || iWidth <= 0 || iHeight <= 0)
        return {};
    const int32_t x = VectorGet(*atlas.pNodes, place->index).x;
    // The new node starts where the region ends. In a fresh atlas 256 wide a region of 10 by 12
    // lands at (1, 1), and the skyline becomes {1, 13, 10}, {11, 1, 244} once the old node is cut.
    if (!VectorInsert(*atlas.pNodes, place->index, {x, place->y + iHeight, iWidth}))
        return {};
    // Cutting comes before merging, since until then the new node overlaps the old ones.
    CutCoveredNodes(*atlas.pNodes, place->index);
    MergeAtlasNodes(atlas);
    atlas.dwUsed += iWidth * iHeight;
    return {x, place->y, iWidth, iHeight};
}

void SetAtlasRegion(tagGLYPHATLAS& atlas, const tagATLASREGION& region, const uint8_t* pSource, int32_t iStride)
{
    for (ptrdiff_t row = 0; row < region.iHeight; ++row)
    {
        // Counted in texels; the depth turns it into bytes below.
        const size_t firstTexel = (region.y + row) * atlas.dwWidth + region.x;
        std::copy_n(pSource + row * iStride, region.iWidth * atlas.dwDepth,
                    &atlas.Texels()[firstTexel * atlas.dwDepth]);
    }
}

void UploadGlyphAtlas(tagGLYPHATLAS& atlas)
{
    // Only the first upload makes the texture; later ones replace its image and keep its filters.
    if (!atlas.pTexture)
    {
        atlas.pTexture = CreateTexture(FormatOf(atlas), atlas.dwWidth, atlas.dwHeight);
        if (!atlas.pTexture)
            return;
        // The recorded filters start at 0, which is no GL filter, so this first call does reach
        // the texture.
        SetAtlasFilters(atlas, FontDefaults.dwMinFilter, FontDefaults.dwMagFilter);
        ClampTexture(atlas.pTexture.get());
    }
    BindTextureForEdit(*atlas.pTexture);
    UploadImage(GL_TEXTURE_2D, 0, FormatOf(atlas), atlas.dwWidth, atlas.dwHeight, atlas.Texels());
}

void SetAtlasFilters(tagGLYPHATLAS& atlas, uint32_t dwMinFilter, uint32_t dwMagFilter)
{
    // Only a changed filter is sent, so the recorded values must match the texture's.
    if (std::exchange(atlas.dwMinFilter, dwMinFilter) != dwMinFilter)
        SetTextureParameter(atlas.pTexture.get(), GL_TEXTURE_MIN_FILTER, dwMinFilter);
    if (std::exchange(atlas.dwMagFilter, dwMagFilter) != dwMagFilter)
        SetTextureParameter(atlas.pTexture.get(), GL_TEXTURE_MAG_FILTER, dwMagFilter);
}
