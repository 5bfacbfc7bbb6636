/*
 * Reads the records that batched model formats share, turns a model's box and keyframes to new
 * axes, and uploads its vertices and indices. The header must be read first, since its counts are
 * the limits against which batches and nodes are checked. The reader moves through the file as it
 * goes, so the order of the reads is the file's layout. Failed checks are recorded in the reader,
 * whose soundness is tested before data of doubtful size is used.
 */
#include "Common/Scene/Mesh/BatchedFile.h"

#include "Common/Core/Maths/Scalar.h"
#include "Common/Render/Device/GL.h"

#include <algorithm>

namespace
{
constexpr size_t NODE_FILE_SIZE = 96;

tagM3SNODE ReadNodeRecord(CModelReader& reader, uint32_t dwBatches)
{
    // Braced initializers are evaluated from left to right, so these reads follow the order of the
    // file.
    tagM3SNODE node{.dwFlags = reader.U32(), .dwFirstBatch = reader.U32(), .dwBatches = reader.U32()};
    reader.Skip(4);
    node.vPivot = reader.Vec3();
    reader.Skip(4);
    node.szName = reader.Text<MESH_NAME_SIZE>();
    reader.Check(IsInside(node.dwFirstBatch, node.dwBatches, dwBatches), "a node's batches do not exist");
    return node;
}

tagMATRIX GetAxisTurn(const tagMODEL& model)
{
    tagMATRIX mTurn =
        model.dwFlags & MODELF_Y_UP ? MatrixRotationY(PI / 2) : MatrixRotationX(PI / 2) * MatrixRotationY(-PI / 2);
    // Scales the first three rows only; the last row holds no translation here, and its final 1
    // must stay.
    for (float& fElement : std::span(mTurn.m).first(12))
        fElement *= model.fUnitScale;
    return mTurn;
}
} // namespace

tagBATCHEDCOUNTS ReadBatchedHeader(CModelReader& reader, tagMODEL& model)
{
    reader.CommonHeader(model);
    reader.Skip(128);
    tagBATCHEDCOUNTS counts{.dwVertices = reader.U32(), .dwIndices = reader.U32()};
    reader.Skip(4);
    counts.dwMaterials = reader.U32();
    counts.dwBatches = reader.U32();
    counts.dwNodes = reader.U32();
    return counts;
}

tagMESHBATCH ReadMeshBatch(CModelReader& reader, const tagBATCHEDCOUNTS& counts)
{
    tagMESHBATCH batch{.dwMaterial = reader.U32(), .dwPrimitive = reader.U32()};
    reader.Skip(8);
    batch.dwFirstIndex = reader.U32();
    batch.dwIndices = reader.U32();
    batch.dwDrawTriangles = reader.U32();
    batch.dwStatTriangles = reader.U32();
    // A triangle list's counts follow from its indices, whatever the file says: 12 indices make 4
    // triangles.
    if (batch.dwPrimitive == GL_TRIANGLES)
        batch.dwDrawTriangles = batch.dwStatTriangles = batch.dwIndices / 3;

    // The larger claim must fit: 10 indices with 8 draw triangles need 24. The product is taken in
    // 64 bits because 3 * 1,500,000,000 would wrap in 32 and could pass the check.
    const uint64_t qwUsed = std::max<uint64_t>(batch.dwIndices, uint64_t{3} * batch.dwDrawTriangles);
    reader.Check(batch.dwMaterial < counts.dwMaterials, "a batch's material does not exist");
    reader.Check(IsInside(batch.dwFirstIndex, qwUsed, counts.dwIndices), "a batch's indices do not exist");
    return batch;
}

void ReadKeyedNodes(CModelReader& reader, tagNODEMODEL& model, const tagBATCHEDCOUNTS& counts, uint32_t dwFrames)
{
    // How many keyframes the file holds follows from the animation's length, and the header says how many are used.
    const int64_t liStored = model.fTimeStep == 0 ? int64_t{dwFrames} : TruncToInt(model.fTimeEnd / model.fTimeStep);
    reader.Check(dwFrames <= liStored, "it has fewer keyframes than frames");
    // A model without frames still gets one, so that frame 0 can be looked up.
    model.dwFrames = std::max(dwFrames, 1u);
    model.aNodes = reader.Array(counts.dwNodes, NODE_FILE_SIZE, [&](CModelReader&) {
        tagM3SNODE node = ReadNodeRecord(reader, counts.dwBatches);
        node.aKeyframes = reader.Matrices(static_cast<uint64_t>(liStored));
        // Cuts 10 stored keyframes to the 8 in use, or fills a missing one with the identity.
        // Unsound input skips this, as its frame count could ask for a huge allocation.
        if (reader.IsSound())
            node.aKeyframes.resize(model.dwFrames, mtxIdentity);
        return node;
    });
}

std::optional<tagMATRIX> BeginOrientationFix(tagMODEL& model)
{
    // The flag makes the turn happen once, since a second would rotate and scale again. An empty
    // result tells the caller to leave the rest of its data alone.
    if (model.dwFlags & MODELF_TURNED)
        return std::nullopt;
    model.dwFlags |= MODELF_TURNED;

    const tagMATRIX mTurn = GetAxisTurn(model);
    TurnBox(model.vBoxMin, model.vBoxMax, mTurn);
    const CBoxCorners turned = GetBoxCorners(model.vBoxMin, model.vBoxMax);
    for (size_t i = 0; i < turned.size(); ++i)
        SetXYZ(model.corners[i], turned[i]);
    return mTurn;
}

void TurnKeyframes(std::span<tagMATRIX> keyframes, const tagMATRIX& mTurn)
{
    for (tagMATRIX& mKey : keyframes)
        mKey = mKey * mTurn;
}

void UploadBatchedModel(CModelReader& reader, tagBATCHEDMODEL& model, tagVBDESC vertices,
                        std::span<const uint16_t> indices)
{
    vertices.pIndices = indices.data();
    vertices.dwIndices = static_cast<uint32_t>(indices.size());
    model.pBuffer = CreateVertexBuffer(vertices);
    // The buffer may be null or hold less than was asked for, so its counts are compared too.
    // Textures are loaded only once the buffer is complete.
    const bool bWhole =
        model.pBuffer && model.pBuffer->dwVertices == vertices.dwVertices && model.pBuffer->dwIndices == indices.size();
    if (reader.Check(bWhole, "there is no memory for its vertices"))
        LoadMeshTextures(model.aMaterials, reader.path);
}
