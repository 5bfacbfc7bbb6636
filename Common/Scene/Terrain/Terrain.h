/// A square terrain from a height map, cut into patches that are culled one by one and share one index strip.
#pragma once

#include "Common/Render/Draw/GLBuffer.h"
#include "Common/Render/Draw/VertexBuffer.h"
#include "Common/Render/Images/ImageBuffer.h"
#include "Common/Render/Textures/Texture.h"
#include "Common/Scene/Culling/BoxCulling.h"

constexpr size_t TERRAIN_LAYERS = 8;

struct tagTERRAINDESC
{
    std::string_view heightMap; ///< A PNG file: grey of 8 or 16 bits, or colour with the height in red and green.
    std::string_view normalMap; ///< Optional, like each layer.
    /// Colour, light map, normal map and splat map, then four details.
    std::array<std::string_view, TERRAIN_LAYERS> layers;
    float fWorldSize = 1;
    float fHeightScale = 1;
    float fTiling = 16;
    uint32_t dwPatchSize = 16; ///< Cells along a patch's edge, 1 to 255.
};

/// A patch. Its vertices are (column, raw sample, row).
struct tagCTSNODE
{
    CVertexBufferHandle pBuffer;
    int32_t iVisibility = VISIBILITY_PARTIAL;
    CBoxCorners corners;
    tagCTSNODE* pPrev = nullptr;
    tagCTSNODE* pNext = nullptr;
};

class CTerrain : CPinned
{
public:
    CTerrain() { Unload(); }
    ~CTerrain() { Unload(); }

    /// On failure the terrain is empty.
    bool Load(const tagTERRAINDESC& desc);
    /// Makes the patches anew; a size out of range changes nothing.
    bool Build(uint32_t dwPatchSize);
    void Unload();

    /// Under both, the current world matrix acts on the patches first; it is normally the identity.
    void Cull();
    /// Draws the patches that the last `Cull` left.
    void Render() const;

    /// The height above the base at a point of the world, which also becomes the point's y.
    float GetHeight(tagVEC3& vPoint) const;
    /// (-1, -1, -1) where there is no normal map.
    tagVEC3 GetNormal(int32_t x, int32_t z) const;
    /// From 0 to 65535; 0 outside the map.
    float GetSample(int32_t x, int32_t z) const;

    int32_t nSize;    ///< Samples along an edge.
    float fMinHeight; ///< Raw, over all patches.
    float fMaxHeight;
    float fWorldSize;
    float fHeightScale; ///< The height of a sample of 65535.
    float fInvSize;
    float fTiling;
    tagVEC4 vBase; ///< The centre of the terrain's floor.
    CImageBuffer imgHeight;
    CImageBuffer imgNormal;
    std::array<CTextureHandle, TERRAIN_LAYERS> htexLayers;
    CGLBuffer dwIndexBuffer;
    CLL<tagCTSNODE> Patches;

private:
    void AddPatch(int32_t x0, int32_t z0, int32_t iCells, uint32_t dwIndices);
    tagMATRIX GetTerrainMatrix() const;
    void BindLayers() const;
    void DrawPatches() const;
};

extern std::unique_ptr<CTerrain> pTerrain;
