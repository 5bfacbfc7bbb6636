/*
 * Turns a height map into square patches and draws them with one shared index strip. Load reads
 * the images and Build cuts the patches, whose vertices and boxes stay in units of samples.
 * GetTerrainMatrix scales and places them at the time of use, so a new base or scale needs no
 * rebuild. Cull marks the patches and Render then draws those not culled, both through that same
 * matrix. GetHeight goes the other way, from a point of the world to the samples around it.
 */
#include "Common/Scene/Terrain/Terrain.h"

#include "Common/Core/Maths/Scalar.h"
#include "Common/Render/Device/Fog.h"
#include "Common/Render/Device/GL.h"
#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Shaders/Program.h"
#include "Common/Scene/Mesh/MeshDraw.h"

#include <algorithm>
#include <limits>
#include <vector>

std::unique_ptr<CTerrain> pTerrain;

namespace
{
constexpr float MAX_SAMPLE = 65535;
/// A larger patch has more vertices than 16-bit indices reach.
constexpr uint32_t MAX_PATCH_SIZE = 255;

constexpr std::array<tagUNIFORM tagPROGRAMINFO::*, TERRAIN_LAYERS> LAYER_SAMPLERS = {
    &tagPROGRAMINFO::sRoughColor,    &tagPROGRAMINFO::sRoughLightMap, &tagPROGRAMINFO::sRoughNormalMap,
    &tagPROGRAMINFO::sRoughSplatMap, &tagPROGRAMINFO::sDetail1,       &tagPROGRAMINFO::sDetail2,
    &tagPROGRAMINFO::sDetail3,       &tagPROGRAMINFO::sDetail4};

/// One strip that snakes through a patch's rows; repeating each row's last index turns the corner.
std::vector<uint16_t> MakeStrip(uint32_t dwCells)
{
    // For 2 cells the strip is 0 3 1 4 2 5 5, then 5 8 4 7 3 6 6. Every second row runs backward,
    // which would flip the facing of its triangles, but the odd count of 7 indices a row shifts
    // the strip's alternation as well, and the two cancel.
    const uint32_t dwEdge = dwCells + 1;
    std::vector<uint16_t> indices;
    for (uint32_t dwRow = 0; dwRow < dwCells; ++dwRow)
    {
        for (uint32_t i = 0; i < dwEdge; ++i)
        {
            const uint32_t dwVertex = dwRow * dwEdge + (dwRow % 2 == 0 ? i : dwCells - i);
            indices.push_back(static_cast<uint16_t>(dwVertex));
            indices.push_back(static_cast<uint16_t>(dwVertex + dwEdge));
        }
        indices.push_back(indices.back());
    }
    return indices;
}
} // namespace

bool CTerrain::Load(const tagTERRAINDESC& desc)
{
    Unload();
    if (!imgHeight.LoadPngValues(desc.heightMap))
        return false;
    nSize = static_cast<int32_t>(imgHeight.dwWidth);
    if (!desc.normalMap.empty())
        imgNormal.LoadPng(desc.normalMap);
    for (size_t i = 0; i < TERRAIN_LAYERS; ++i)
        if (!desc.layers[i].empty())
            htexLayers[i] = LoadTexture(desc.layers[i]);

    fWorldSize = desc.fWorldSize;
    fHeightScale = desc.fHeightScale;
    fTiling = desc.fTiling;
    fInvSize = 1.0f / static_cast<float>(nSize);
    if (Build(desc.dwPatchSize))
        return true;
    Unload();
    return false;
}

bool CTerrain::Build(uint32_t dwPatchSize)
{
    // A size of 0 would keep the loops below from advancing. At 255 a patch has 256 by 256
    // vertices, the last numbered 65535.
    if (dwPatchSize == 0 || dwPatchSize > MAX_PATCH_SIZE)
        return false;
    Patches.RemoveAll();

    const std::vector<uint16_t> strip = MakeStrip(dwPatchSize);
    dwIndexBuffer = CGLBuffer(GL_ELEMENT_ARRAY_BUFFER, std::as_bytes(std::span(strip)));

    fMinHeight = std::numeric_limits<float>::max();
    fMaxHeight = -fMinHeight;
    const auto iCells = static_cast<int32_t>(dwPatchSize);
    // With 256 samples and 16 cells this makes 16 by 16 patches; the last ones reach index 256,
    // past the map, where a sample reads as 0.
    for (int32_t z = 0; z < nSize; z += iCells)
        for (int32_t x = 0; x < nSize; x += iCells)
            AddPatch(x, z, iCells, static_cast<uint32_t>(strip.size()));
    return true;
}

void CTerrain::Unload()
{
    // The constructor relies on these assignments, as the plain members have no initial values of
    // their own.
    nSize = 0;
    fMinHeight = fMaxHeight = 0;
    fWorldSize = fHeightScale = fInvSize = 1;
    fTiling = tagTERRAINDESC().fTiling;
    vBase = vOrigin[0];
    imgHeight.Free();
    imgNormal.Free();
    htexLayers = {};
    dwIndexBuffer = {};
    Patches.RemoveAll();
}

void CTerrain::Cull()
{
    const tagMATRIX mtxToClip = mtxWorld * GetTerrainMatrix() * mtxMain;
    for (tagCTSNODE& patch : Patches)
        patch.iVisibility = CullBox(patch.corners, mtxToClip);
}

void CTerrain::Render() const
{
    // Restored last, for the basic program: the terrain's matrix must not pile up from frame to frame.
    const CMatrixScope matrices;
    UseProgram(prgTerrain);
    SetUniformVec4(prgTerrain.vFeatures, fWorldSize, fHeightScale, fInvSize, fTiling);
    SetWorldMatrix(mtxWorld * GetTerrainMatrix());
    SetProjectionMatrix(mtxProjection);
    SetFog(bFog);
    BindLayers();
    DrawPatches();
    UseProgram(prgBasic);
}

float CTerrain::GetHeight(tagVEC3& vPoint) const
{
    const float fSamples = static_cast<float>(nSize);
    // From world to samples: with 1000 units and 256 samples, a point above the terrain's centre
    // gives 128.
    const float gx = (fWorldSize / 2 + vPoint.x - vBase.x) * fSamples / fWorldSize;
    const float gz = (fWorldSize / 2 + vPoint.z - vBase.z) * fSamples / fWorldSize;
    const int32_t x = std::min(TruncToInt(gx), nSize);
    const int32_t z = std::min(TruncToInt(gz), nSize);
    const float fSample = BilinearF(GetSample(x, z), GetSample(x + 1, z), GetSample(x, z + 1), GetSample(x + 1, z + 1),
                                    gx - std::trunc(gx), gz - std::trunc(gz));
    return vPoint.y = fSample * fHeightScale / MAX_SAMPLE;
}

tagVEC3 CTerrain::GetNormal(int32_t x, int32_t z) const
{
    const std::array<uint8_t, 4> pixel = imgNormal.GetPixel(x, z);
    const auto component = [&](size_t channel) { return 2.0f * pixel[channel] / 255 - 1; };
    // The blue channel is up. A byte of 255 gives 1, and 0 gives -1.
    return {component(0), component(2), component(1)};
}

float CTerrain::GetSample(int32_t x, int32_t z) const
{
    const std::array<uint8_t, 4> pixel = imgHeight.GetPixel(x, z);
    // The low byte is in the first channel: 52 and 18 give 52 + 18 * 256 = 4660.
    return static_cast<float>(pixel[0] | pixel[1] << 8);
}

void CTerrain::AddPatch(int32_t x0, int32_t z0, int32_t iCells, uint32_t dwIndices)
{
    std::vector<tagVEC3> vertices;
    // Row by row, as MakeStrip numbers them. The first and last vertices are thus opposite corners
    // of the patch, which the box below uses.
    for (int32_t z = z0; z <= z0 + iCells; ++z)
        for (int32_t x = x0; x <= x0 + iCells; ++x)
            vertices.push_back({static_cast<float>(x), GetSample(x, z), static_cast<float>(z)});
    const auto [vLowest, vHighest] = std::ranges::minmax(vertices, {}, &tagVEC3::y);
    fMinHeight = std::min(fMinHeight, vLowest.y);
    fMaxHeight = std::max(fMaxHeight, vHighest.y);

    auto pPatch = std::make_unique<tagCTSNODE>();
    pPatch->corners = GetBoxCorners({vertices.front().x, vLowest.y, vertices.front().z},
                                    {vertices.back().x, vHighest.y, vertices.back().z});
    pPatch->pBuffer = CreateVertexBuffer({.dwAttribs = VTX_ATTR_POSITION,
                                          .source = {.pData = vertices.data(), .dwStride = sizeof(tagVEC3)},
                                          .dwVertices = static_cast<uint32_t>(vertices.size())});
    // A patch without a buffer is left out, so DrawPatches can rely on each having one.
    if (!pPatch->pBuffer)
        return;
    pPatch->pBuffer->dwIndices = dwIndices;
    Patches.AddTail(std::move(pPatch));
}

tagMATRIX CTerrain::GetTerrainMatrix() const
{
    // One cell in world units. The scale takes a sample of 65535 to fHeightScale, and the shift
    // puts the middle of the map on vBase.
    const float fCell = fWorldSize * fInvSize;
    return MatrixCompose(vBase - tagVEC3{fWorldSize / 2, 0, fWorldSize / 2}, {},
                         {fCell, fHeightScale / MAX_SAMPLE, fCell});
}

void CTerrain::BindLayers() const
{
    for (uint32_t i = 0; i < TERRAIN_LAYERS; ++i)
    {
        BindTexture(i, htexLayers[i].get());
        // The texture unit is the layer's index, so LAYER_SAMPLERS has to keep the order of
        // htexLayers.
        SetUniformInt(prgTerrain.*LAYER_SAMPLERS[i], static_cast<int32_t>(i));
    }
}

void CTerrain::DrawPatches() const
{
    for (const tagCTSNODE& patch : Patches)
    {
        if (patch.iVisibility == VISIBILITY_CULLED)
            continue;
        SetVertexAttribMask(patch.pBuffer->dwAttribs);
        BindVertexBuffer(*patch.pBuffer);
        dwIndexBuffer.Bind();
        // A strip has two triangles fewer than indices: 16 cells give 16 * 35 = 560 indices and
        // 558 triangles, counting the flat ones at the turns.
        DrawMeshElements(GL_TRIANGLE_STRIP, 0, patch.pBuffer->dwIndices, patch.pBuffer->dwIndices - 2);
    }
    UnbindVertexBuffers();
}
