/*
 * Loads and draws the two formats whose vertices never deform. Both loaders read the file into a
 * temporary `tagRIGIDMESH` and go on only if the reader is still sound. Then they fix the
 * orientation, keep the triangles for collision and upload the rest to GL. The fix must come
 * before the copy and the upload, which take the vertices as they find them. Drawing goes through
 * a `CBatchPainter`, with one world matrix for a whole ".m2s" model and one for each visible node
 * of an ".m3s".
 */
#include "Common/Scene/Mesh/RigidModels.h"

#include "Common/Render/Device/Matrices.h"
#include "Common/Scene/Mesh/BatchedFile.h"
#include "Common/Scene/Mesh/MeshDraw.h"

namespace
{
constexpr size_t HEADER_FILE_SIZE = 384;
constexpr size_t VERTEX_FILE_SIZE = 32;

struct tagRIGIDVERTEX
{
    tagVEC3 vPosition;
    tagVEC3 vNormal;
    tagVEC2 vUV;
};

/// What the two formats have in common, as it is before it goes to GL.
struct tagRIGIDMESH
{
    tagBATCHEDCOUNTS counts;
    uint32_t dwFrames = 0;
    std::vector<tagRIGIDVERTEX> aVertices;
    std::vector<uint16_t> aIndices;
};

tagRIGIDVERTEX ReadVertex(CMemReader& reader)
{
    // In file order: 12 + 12 + 8 = 32 bytes, as `VERTEX_FILE_SIZE` says.
    return {reader.Vec3(), reader.Vec3(), reader.Vec2()};
}

tagRIGIDMESH ReadRigidMesh(CModelReader& reader, tagBATCHEDMODEL& model)
{
    // Designated initialisers run in order, so the frame count is the number that follows the
    // common header.
    tagRIGIDMESH mesh{.counts = ReadBatchedHeader(reader, model), .dwFrames = reader.U32()};
    const tagBATCHEDCOUNTS& counts = mesh.counts;
    // Skips what is left of the header; the tables start at this fixed place and follow one
    // another without gaps.
    reader.Seek(HEADER_FILE_SIZE);
    model.aMaterials = reader.Materials(counts.dwMaterials);
    // The lambda ignores its argument because `Array` passes the same reader that it has captured.
    model.aBatches =
        reader.Array(counts.dwBatches, BATCH_FILE_SIZE, [&](CModelReader&) { return ReadMeshBatch(reader, counts); });
    mesh.aVertices = reader.Array(counts.dwVertices, VERTEX_FILE_SIZE, ReadVertex);
    mesh.aIndices = reader.Indices(counts.dwIndices, counts.dwVertices);
    return mesh;
}

void FixM2SOrientation(tagM2SMODEL& model, std::span<tagRIGIDVERTEX> vertices)
{
    const std::optional<tagMATRIX> mTurn = BeginOrientationFix(model);
    if (!mTurn)
        return;
    for (tagRIGIDVERTEX& vertex : vertices)
    {
        // Positions keep whatever scale the turn has, while normals must come out at unit length.
        TransformNormal(vertex.vPosition, *mTurn);
        TransformNormal(vertex.vNormal, *mTurn);
        Vec3Normalize(vertex.vNormal);
    }
}

void FixM3SOrientation(tagM3SMODEL& model)
{
    // The vertices stay as they were read. Each node is drawn through one of its keyframes, so
    // turning those turns the model, and the collision copy holds positions from before any
    // keyframe.
    if (const std::optional<tagMATRIX> mTurn = BeginOrientationFix(model))
        for (tagM3SNODE& node : model.aNodes)
            TurnKeyframes(node.aKeyframes, *mTurn);
}

/// Copies the triangles that are drawn, batch after batch. Returns where each batch starts, and where the last ends.
std::vector<size_t> KeepCollisionCopy(tagBATCHEDMODEL& model, const tagRIGIDMESH& mesh)
{
    model.aCollisionVertices.reserve(mesh.aVertices.size());
    for (const tagRIGIDVERTEX& vertex : mesh.aVertices)
        model.aCollisionVertices.push_back(vertex.vPosition);

    // Batches of 10 and 4 triangles give {0, 30, 42}: one entry more than there are batches, so
    // that the last one has an end too.
    std::vector<size_t> batchStarts = {0};
    for (const tagMESHBATCH& batch : model.aBatches)
    {
        // `subspan` checks nothing, so the batch must already lie inside the index table. The
        // product is taken as `size_t` so that it cannot wrap at 32 bits.
        const auto drawn = std::span(mesh.aIndices).subspan(batch.dwFirstIndex, size_t{3} * batch.dwDrawTriangles);
        model.aCollisionIndices.insert(model.aCollisionIndices.end(), drawn.begin(), drawn.end());
        batchStarts.push_back(model.aCollisionIndices.size());
    }
    return batchStarts;
}

void Upload(CModelReader& reader, tagBATCHEDMODEL& model, const tagRIGIDMESH& mesh)
{
    // Whole buildings come in these formats, and half floats are too coarse for them.
    const CScopedValue floats(rsCurrent.dwHalfAttribs, 0);
    // The position is the first field of the vertex, so no offset is given for it.
    const tagVERTEXSOURCE source = {.pData = mesh.aVertices.data(),
                                    .dwStride = sizeof(tagRIGIDVERTEX),
                                    .dwNormal = offsetof(tagRIGIDVERTEX, vNormal),
                                    .dwTexCoord0 = offsetof(tagRIGIDVERTEX, vUV)};
    UploadBatchedModel(reader, model,
                       {.dwAttribs = VTX_LAYOUT_MESH, .source = source, .dwVertices = mesh.counts.dwVertices},
                       mesh.aIndices);
}

void ReadM2S(CModelReader& reader, tagM2SMODEL& model)
{
    tagRIGIDMESH mesh = ReadRigidMesh(reader, model);
    // After a refusal the tables may be empty or cut short, and the steps below index them
    // unchecked.
    if (!reader.IsSound())
        return;
    FixM2SOrientation(model, mesh.aVertices);
    KeepCollisionCopy(model, mesh);
    Upload(reader, model, mesh);
}

void ReadM3S(CModelReader& reader, tagM3SMODEL& model)
{
    const tagRIGIDMESH mesh = ReadRigidMesh(reader, model);
    ReadKeyedNodes(reader, model, mesh.counts, mesh.dwFrames);
    if (!reader.IsSound())
        return;
    FixM3SOrientation(model);

    const std::vector<size_t> batchStarts = KeepCollisionCopy(model, mesh);
    // With starts {0, 30, 42}, a node that has only batch 1 gets the 12 indices from 30 up to 42.
    // The spans point into `aCollisionIndices`, which must not grow or be reassigned once they are
    // set.
    for (tagM3SNODE& node : model.aNodes)
        node.collisionIndices = std::span(model.aCollisionIndices)
                                    .first(batchStarts[node.dwFirstBatch + node.dwBatches])
                                    .subspan(batchStarts[node.dwFirstBatch]);
    Upload(reader, model, mesh);
}
} // namespace

void FreeM2SModel(tagM2SMODEL* pModel)
{
    delete pModel;
}

void FreeM3SModel(tagM3SMODEL* pModel)
{
    delete pModel;
}

CHandle<tagM2SMODEL, FreeM2SModel> LoadM2SModel(std::string_view path)
{
    return LoadModelFile<tagM2SMODEL, FreeM2SModel>(path, ReadM2S);
}

CHandle<tagM3SMODEL, FreeM3SModel> LoadM3SModel(std::string_view path)
{
    return LoadModelFile<tagM3SMODEL, FreeM3SModel>(path, ReadM3S);
}

void RenderM2SModel(const tagM2SMODEL& model, const tagMATRIX& mWorld)
{
    const CBatchPainter painter(model);
    SetWorldMatrix(mWorld);
    for (const tagMESHBATCH& batch : model.aBatches)
        painter.Draw(batch);
}

void RenderM3SModel(const tagM3SMODEL& model, float fTime, const tagMATRIX& mWorld)
{
    const CBatchPainter painter(model);
    const uint32_t dwFrame = model.FrameAt(fTime);
    // Hidden nodes are only left undrawn; they got their collision indices like the others.
    for (const tagM3SNODE& node : model.aNodes)
        if (!(node.dwFlags & M3SF_HIDDEN))
            painter.DrawNode(node, dwFrame, mWorld);
}
