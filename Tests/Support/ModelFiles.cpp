/*
 * Turns one description of a model into the bytes of four formats, appending tables in file order.
 * The ".m2s", ".m3s" and ".m5s" makers share a path: header, materials, batches, vertices and
 * indices, then nodes and bone matrices where the format has them. The ".msh" maker puts its nodes
 * before the vertices and ends with collision tables. Tables refer to each other by offsets that
 * ForEachNode works out anew in each pass, so every pass must count vertices, indices and batches
 * alike.
 */
#include "Tests/Support/ModelFiles.h"

#include "Common/Core/Files/MemWriter.h"
#include "Common/Scene/Mesh/MSHModel.h"
#include "Tests/Support/SandboxTest.h"

#include <algorithm>
#include <map>

namespace
{
constexpr uint32_t TRIANGLE_LIST = 4;
constexpr uint32_t TRIANGLE_STRIP = 5;

template <typename T>
uint32_t Count(const std::vector<T>& items)
{
    return static_cast<uint32_t>(items.size());
}

/// Where a node's share of each table starts; after the last node, the sizes of the tables.
struct tagPLACE
{
    uint32_t dwVertex = 0;
    uint32_t dwIndex = 0;
    uint32_t dwBatch = 0;
};

// The visitor gets the running sums from before its node is added. For two list squares the second
// sees vertex 4, index 6 and batch 1, and the totals returned are 8, 12 and 2. A node without
// indices adds no batch.
template <typename TVisit>
tagPLACE ForEachNode(const tagTESTMODEL& model, TVisit visit)
{
    tagPLACE place;
    for (const tagTESTNODE& node : model.nodes)
    {
        visit(node, place);
        place.dwVertex += Count(node.vertices);
        place.dwIndex += Count(node.indices);
        place.dwBatch += !node.indices.empty();
    }
    return place;
}

tagPLACE GetTotals(const tagTESTMODEL& model)
{
    return ForEachNode(model, [](const tagTESTNODE&, tagPLACE) {});
}

uint32_t PrimitiveOf(const tagTESTNODE& node)
{
    return node.bStrip ? TRIANGLE_STRIP : TRIANGLE_LIST;
}

// The first vertex starts the box, so the origin is not drawn into it. With no vertices at all,
// both ends are the default vector.
CBoxCorners GetBounds(std::span<const tagTESTNODE> nodes)
{
    std::optional<tagVEC3> vMin;
    std::optional<tagVEC3> vMax;
    for (const tagTESTNODE& node : nodes)
    {
        for (const tagVEC3& v : node.vertices)
        {
            const tagVEC3 vLow = vMin.value_or(v);
            const tagVEC3 vHigh = vMax.value_or(v);
            vMin = {std::min(vLow.x, v.x), std::min(vLow.y, v.y), std::min(vLow.z, v.z)};
            vMax = {std::max(vHigh.x, v.x), std::max(vHigh.y, v.y), std::max(vHigh.z, v.z)};
        }
    }
    return GetBoxCorners(vMin.value_or(tagVEC3{}), vMax.value_or(tagVEC3{}));
}

void WriteCorners(CMemWriter& file, const CBoxCorners& corners)
{
    for (const tagVEC4& vCorner : corners)
        file.Vec4(vCorner);
}

void WriteCommonHeader(CMemWriter& file, const tagTESTMODEL& model)
{
    const CBoxCorners corners = GetBounds(model.nodes);
    // Corners 0 and 4 are diagonally opposite, so they span the box: no face in MakeBox's indices
    // holds both.
    file.Zeros(12).U32(model.dwFlags).F32(model.fUnitScale).Vec3(corners[0]).Vec3(corners[4]);
    file.F32(0).F32(static_cast<float>(model.dwFrames) * model.fTimeStep).F32(model.fTimeStep).Zeros(8);
    WriteCorners(file, corners);
}

void WriteMaterials(CMemWriter& file, const tagTESTMODEL& model)
{
    for (const tagTESTMATERIAL& material : model.materials)
        file.U32(material.dwFlags).Zeros(4 + 64).F32(material.fPower).Text(material.texture, 64);
}

tagMATRIX KeyframeOf(const tagTESTNODE& node, uint32_t dwFrame)
{
    return dwFrame < node.keyframes.size() ? node.keyframes[dwFrame] : mtxIdentity;
}

void WriteKeyframes(CMemWriter& file, const tagTESTMODEL& model, const tagTESTNODE& node)
{
    // Writes exactly `dwFrames` matrices, however many the node has; further ones are dropped.
    for (uint32_t dwFrame = 0; dwFrame < model.dwFrames; ++dwFrame)
        file.Matrix(KeyframeOf(node, dwFrame));
}

void WriteBatch(CMemWriter& file, const tagTESTNODE& node, tagPLACE place, bool bSkinned)
{
    // Must agree with the batch count in ForEachNode, or the header's total and the nodes' first
    // batches would be off.
    if (node.indices.empty())
        return;
    // The loader works out the triangles of a list.
    const uint32_t dwTriangles = node.bStrip ? Count(node.indices) / 3 : 0;
    file.U32(node.dwMaterial).U32(PrimitiveOf(node)).Zeros(8);
    file.U32(place.dwIndex).U32(Count(node.indices)).U32(dwTriangles).U32(dwTriangles);
    if (!bSkinned)
        return;
    file.U32(Count(node.bones)).Zeros(12);
    // The slots are always four, with -1 in the unused ones, while the count before them is that
    // of the whole list. A node should therefore name no more than four bones.
    for (size_t i = 0; i < 4; ++i)
        file.I32(i < node.bones.size() ? node.bones[i] : -1);
}

/// A file up to its nodes.
CMemWriter WriteBatchedMesh(const tagTESTMODEL& model, bool bSkinned)
{
    const tagPLACE totals = GetTotals(model);
    CMemWriter file;
    WriteCommonHeader(file, model);
    file.Zeros(128).U32(totals.dwVertex).U32(totals.dwIndex).Zeros(4);
    file.U32(Count(model.materials)).U32(totals.dwBatch).U32(Count(model.nodes));
    if (bSkinned)
        file.U32(Count(model.bindMatrices));
    file.U32(model.dwFrames).Zeros(bSkinned ? 96 : 36);

    WriteMaterials(file, model);
    ForEachNode(model, [&](const tagTESTNODE& node, tagPLACE place) { WriteBatch(file, node, place, bSkinned); });
    // Position, normal and texture coordinates, which are just x and y; a skinned vertex has its
    // three weights after the position.
    for (const tagTESTNODE& node : model.nodes)
        for (const tagVEC3& v : node.vertices)
            (bSkinned ? file.Vec3(v).Vec3(node.vWeights) : file.Vec3(v)).Vec3(node.vNormal).Vec2({v.x, v.y});
    // All nodes share one vertex table here, so indices are moved up by the node's first vertex:
    // index 2 of a second square becomes 4 + 2 = 6. The sums must fit 16 bits.
    ForEachNode(model, [&](const tagTESTNODE& node, tagPLACE place) {
        for (const uint16_t index : node.indices)
            file.U16(static_cast<uint16_t>(place.dwVertex + index));
    });
    return file;
}

void WriteKeyedNodes(CMemWriter& file, const tagTESTMODEL& model)
{
    ForEachNode(model, [&](const tagTESTNODE& node, tagPLACE place) {
        file.U32(node.dwFlags).U32(place.dwBatch).U32(!node.indices.empty());
        file.Zeros(4).Vec3(node.vPivot).Zeros(4).Text(node.name, 64);
        WriteKeyframes(file, model, node);
    });
}

void WriteMSHHeader(CMemWriter& file, const tagTESTMODEL& model)
{
    const tagPLACE totals = GetTotals(model);
    // Tests the same flag as WriteMSHNodes, which gives keyframes only to these nodes.
    const auto animated =
        std::ranges::count_if(model.nodes, [](const tagTESTNODE& node) { return node.dwFlags & NODEF_ANIMATED; });
    WriteCommonHeader(file, model);
    file.U32(Count(model.nodes)).Zeros(4).U32(static_cast<uint32_t>(animated)).U32(model.dwFrames);
    file.U32(Count(model.materials)).U32(totals.dwBatch).Zeros(4).U32(totals.dwIndex).U32(totals.dwVertex).Zeros(4);
    file.U32(model.dwStride).Zeros(28).U32(model.dwWaterColor).Zeros(20);
}

void WriteMSHNodes(CMemWriter& file, const tagTESTMODEL& model)
{
    for (const tagTESTNODE& node : model.nodes)
    {
        // A strip of 4 indices and a list of 6 both make 2 triangles. For an empty strip the
        // subtraction wraps, but then no batch is written.
        const uint32_t dwTriangles = node.bStrip ? Count(node.indices) - 2 : Count(node.indices) / 3;
        if (!node.indices.empty())
            file.U32(node.dwMaterial).U32(dwTriangles).U32(dwTriangles).U32(PrimitiveOf(node)).Zeros(16);
    }
    ForEachNode(model, [&](const tagTESTNODE& node, tagPLACE place) {
        file.U32(node.dwFlags).Zeros(12);
        // Each node has a box of its own, besides the one of the whole model in the header.
        WriteCorners(file, GetBounds({&node, 1}));
        file.U32(Count(node.vertices)).U32(Count(node.indices)).U32(place.dwBatch).U32(!node.indices.empty());
        file.Zeros(32).Matrix(KeyframeOf(node, 0)).Zeros(32).Text(node.name, 64);
        if (node.dwFlags & NODEF_ANIMATED)
            WriteKeyframes(file, model, node);
    });
}

uint32_t BlueFirst(uint32_t dwColor)
{
    // Swaps the lowest and third bytes and keeps the other two: 0xff112233 becomes 0xff332211.
    return (dwColor & 0xff00ff00) | (dwColor & 0xff) << 16 | (dwColor >> 16 & 0xff);
}
} // namespace

CBytes MakeM2S(const tagTESTMODEL& model)
{
    // The file ends after the indices. The header still counts the nodes, but their names, flags,
    // pivots and keyframes are not written.
    return WriteBatchedMesh(model, false).bytes;
}

CBytes MakeM3S(const tagTESTMODEL& model)
{
    CMemWriter file = WriteBatchedMesh(model, false);
    WriteKeyedNodes(file, model);
    return file.bytes;
}

CBytes MakeM5S(const tagTESTMODEL& model)
{
    CMemWriter file = WriteBatchedMesh(model, true);
    WriteKeyedNodes(file, model);
    // Bone keyframes come first. The header counts the bind matrices and the frames but not these,
    // so the caller must supply as many as the reader will expect.
    for (const auto* pMatrices : {&model.boneKeyframes, &model.bindMatrices})
        for (const tagMATRIX& mtx : *pMatrices)
            file.Matrix(mtx);
    return file.bytes;
}

CBytes MakeMSH(const tagTESTMODEL& model)
{
    CMemWriter file;
    WriteMSHHeader(file, model);
    WriteMaterials(file, model);
    WriteMSHNodes(file, model);

    // Filled in the same pass as the vertices, then appended after them, since each table must be
    // in one piece.
    CMemWriter indices, collisionVertices, collisionIndices;
    for (const tagTESTNODE& node : model.nodes)
    {
        for (const tagVEC3& v : node.vertices)
        {
            // Position, colour and texture coordinates take 24 bytes and zeros fill the rest, so
            // `dwStride` must not be less than 24.
            file.Vec3(v).U32(BlueFirst(node.dwColor)).Vec2({v.z, v.y}).Zeros(model.dwStride - 24);
            collisionVertices.Vec3(v);
        }
        for (const uint16_t index : node.indices)
        {
            // Unlike the batched formats, indices stay relative to the node's own first vertex, in
            // both tables.
            indices.U16(index);
            collisionIndices.U32(index);
        }
    }
    return file.Bytes(indices.bytes).Bytes(collisionVertices.bytes).Bytes(collisionIndices.bytes).bytes;
}

CBytes MakeModelFile(const std::filesystem::path& path, const tagTESTMODEL& model)
{
    static const std::map<std::string, CBytes (*)(const tagTESTMODEL&)> makers = {
        {".m2s", MakeM2S}, {".m3s", MakeM3S}, {".m5s", MakeM5S}, {".msh", MakeMSH}};
    // The extension must match exactly, in lower case; for any other, `at` throws.
    return makers.at(path.extension())(model);
}

void WriteModelFile(const std::filesystem::path& path, const tagTESTMODEL& model)
{
    WriteTestFile(path, MakeModelFile(path, model));
}

tagTESTNODE MakeSquare(const tagVEC3& vCenter, float fHalfSize, tagTESTNODE node)
{
    for (const tagVEC3 vCorner : {tagVEC3{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}})
        node.vertices.push_back(vCenter + vCorner * fHalfSize);
    // A strip reverses every second triangle, so 0 1 2 3 draws 0 1 2 and 2 1 3, the same two as
    // the list. Vertices are appended to those of the given node, so it should come without any.
    node.indices = node.bStrip ? std::vector<uint16_t>{0, 1, 2, 3} : std::vector<uint16_t>{0, 1, 2, 2, 1, 3};
    return node;
}

tagTESTNODE MakeBox(const tagVEC3& vMin, const tagVEC3& vMax, tagTESTNODE node)
{
    const CBoxCorners corners = GetBoxCorners(vMin, vMax);
    node.vertices.assign(corners.begin(), corners.end());
    // Twelve triangles as a list, two for each face, so `bStrip` must be false. The numbers depend
    // on the order in which GetBoxCorners gives the corners.
    node.indices = {0, 6, 1, 1, 6, 7, 2, 4, 3, 3, 4, 5, 3, 5, 0, 0, 5, 6,
                    1, 7, 2, 2, 7, 4, 6, 5, 7, 7, 5, 4, 3, 0, 2, 2, 0, 1};
    return node;
}

tagMATRIX MovedBy(const tagVEC3& v)
{
    return MatrixCompose(v, {}, {1, 1, 1});
}

tagTESTMODEL InMSHAxes(tagTESTMODEL model)
{
    const tagMATRIX mTurn = MatrixComposeY90({}, {}, {1, 1, 1});
    tagMATRIX mBack = mTurn;
    // A turn without a move or scale has its transpose as its inverse.
    MatrixTranspose(mBack);
    for (tagTESTNODE& node : model.nodes)
    {
        for (tagVEC3& v : node.vertices)
            TransformCoord(v, mBack);
        for (tagMATRIX& mKey : node.keyframes)
            mKey = mTurn * mKey * mBack;
    }
    return model;
}
