/*
 * Loads and draws models whose parts either move rigidly or bend with bones. The loader reads the
 * tables in file order, and turns and uploads the model only if all of it was sound. Each submesh
 * becomes a batch and a skin at the same index, and the drawing relies on that pairing. One frame
 * number serves parts and bones alike. A skinned part fills the four bone slots anew before each
 * submesh, while a rigid one is drawn like an ".m3s" node.
 */
#include "Common/Scene/Mesh/SkinnedModel.h"

#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Draw/MeshProgram.h"
#include "Common/Render/Lighting/Lights.h"
#include "Common/Scene/Mesh/BatchedFile.h"
#include "Common/Scene/Mesh/MeshDraw.h"

#include <algorithm>

namespace
{
constexpr size_t HEADER_FILE_SIZE = 448;
constexpr size_t SUBMESH_FILE_SIZE = 64;
constexpr size_t VERTEX_FILE_SIZE = 44;

struct tagSKINNEDVERTEX
{
    tagVEC3 vPosition;
    tagVEC3 vNormal;
    tagVEC2 vUV;
    std::array<float, SUBMESH_BONES> fWeights{};
    // The same in every vertex: weight 0 belongs to slot 0, and so on. Which bone a slot stands
    // for changes with the submesh, through `SetBoneMatrix`.
    std::array<uint8_t, SUBMESH_BONES> slots = {0, 1, 2, 3};
};

tagSKINNEDVERTEX ReadVertex(CMemReader& reader)
{
    // In the file the weights stand between position and normal, so they are read ahead of the
    // braces. The record is 12 + 12 + 12 + 8 = 44 bytes.
    const tagVEC3 vPosition = reader.Vec3();
    const tagVEC3 w = reader.Vec3();
    // The file stores three weights and the fourth is the remainder: 0.5, 0.25 and 0.125 leave
    // 0.125.
    tagSKINNEDVERTEX vertex = {vPosition, reader.Vec3(), reader.Vec2(), {w.x, w.y, w.z, 1 - (w.x + w.y + w.z)}};
    // Three weights that add up to 1.25 would leave -0.25, which becomes 0 here. The weights are
    // not scaled to add up to 1 again.
    for (float& fWeight : vertex.fWeights)
        fWeight = std::clamp(fWeight, 0.0f, 1.0f);
    return vertex;
}

tagM5SSKIN ReadSkin(CModelReader& reader, uint32_t dwModelBones)
{
    tagM5SSKIN skin{.dwBones = reader.U32()};
    reader.Skip(12);
    reader.Check(skin.dwBones <= SUBMESH_BONES, "a submesh has too many bones");
    for (uint32_t dwSlot = 0; dwSlot < SUBMESH_BONES; ++dwSlot)
    {
        // All four ids are read, even for fewer bones, to keep the reader in step with the file.
        // Only those in use are checked, as the draw looks at no others.
        const int32_t iBone = skin.iBoneIds[dwSlot] = reader.I32();
        // The bone count is widened to a signed type; compared as unsigned, `NO_BONE` would become
        // the largest number and be refused.
        if (dwSlot < skin.dwBones)
            reader.Check(iBone >= NO_BONE && iBone < int64_t{dwModelBones}, "a submesh's bone does not exist");
    }
    return skin;
}

void ReadBones(CModelReader& reader, tagM5SMODEL& model, uint32_t dwBones, uint32_t dwFrames)
{
    // Multiplied in 64 bits, so that a damaged header such as 65536 frames of 65536 bones cannot
    // wrap to 0 and pass as an empty table.
    model.aBoneKeyframes = reader.Matrices(uint64_t{dwFrames} * dwBones);
    model.aBindMatrices = reader.Matrices(dwBones);
    // A model without frames is drawn at frame 0, so each bone needs one keyframe that moves
    // nothing.
    if (dwFrames == 0)
        model.aBoneKeyframes.assign(model.aBindMatrices.size(), mtxIdentity);
}

void FixM5SOrientation(tagM5SMODEL& model)
{
    const std::optional<tagMATRIX> mTurn = BeginOrientationFix(model);
    if (!mTurn)
        return;
    // Parts and bones must both be turned, since a skinned submesh can follow either. Vertices and
    // bind matrices stay as read, because a keyframe is applied after them.
    for (tagM3SNODE& part : model.aNodes)
        TurnKeyframes(part.aKeyframes, *mTurn);
    TurnKeyframes(model.aBoneKeyframes, *mTurn);
}

tagVBDESC Describe(std::span<const tagSKINNEDVERTEX> vertices)
{
    return {.dwAttribs = VTX_LAYOUT_MESH | VTX_ATTR_BLENDWEIGHT | VTX_ATTR_BLENDINDICES,
            .source = {.pData = vertices.data(),
                       .dwStride = sizeof(tagSKINNEDVERTEX),
                       .dwBlendWeight = offsetof(tagSKINNEDVERTEX, fWeights),
                       .dwBlendIndices = offsetof(tagSKINNEDVERTEX, slots),
                       .dwNormal = offsetof(tagSKINNEDVERTEX, vNormal),
                       .dwTexCoord0 = offsetof(tagSKINNEDVERTEX, vUV)},
            .dwVertices = static_cast<uint32_t>(vertices.size())};
}

void ReadM5S(CModelReader& reader, tagM5SMODEL& model)
{
    const tagBATCHEDCOUNTS counts = ReadBatchedHeader(reader, model);
    const uint32_t dwBones = reader.U32();
    const uint32_t dwFrames = reader.U32();
    reader.Seek(HEADER_FILE_SIZE);

    model.aMaterials = reader.Materials(counts.dwMaterials);
    // The lambda adds the batch itself and returns the skin, so the two tables grow together and
    // share their indices.
    model.aSkins = reader.Array(counts.dwBatches, SUBMESH_FILE_SIZE, [&](CModelReader&) {
        model.aBatches.push_back(ReadMeshBatch(reader, counts));
        return ReadSkin(reader, dwBones);
    });
    const std::vector<tagSKINNEDVERTEX> vertices = reader.Array(counts.dwVertices, VERTEX_FILE_SIZE, ReadVertex);
    const std::vector<uint16_t> indices = reader.Indices(counts.dwIndices, counts.dwVertices);
    ReadKeyedNodes(reader, model, counts, dwFrames);
    ReadBones(reader, model, dwBones, dwFrames);
    if (!reader.IsSound())
        return;

    FixM5SOrientation(model);
    UploadBatchedModel(reader, model, Describe(vertices), indices);
}

/// A change of program must not light a model that is drawn unlit.
void SelectProgram(bool bSkinning)
{
    SelectMeshProgram(bSkinning);
    ReapplyLighting();
}

// The slots take matrices that lead all the way to view space. A bone's is its bind matrix, then
// its keyframe, then `mToView`; the part's own keyframe has no share in it.
void DrawSkinnedPart(const CBatchPainter& painter, const tagM5SMODEL& model, const tagM3SNODE& part, uint32_t dwFrame,
                     const tagMATRIX& mToView)
{
    // With 20 bones, the keyframes of frame 3 start at entry 60.
    const auto boneKeys = std::span(model.aBoneKeyframes).subspan(dwFrame * model.aBindMatrices.size());
    const tagMATRIX mPart = part.aKeyframes[dwFrame] * mToView;
    for (uint32_t i = part.dwFirstBatch; i < part.dwFirstBatch + part.dwBatches; ++i)
    {
        // `Draw` tests this as well; asking first saves setting four matrices for nothing.
        if (!painter.IsInPass(model.aBatches[i]))
            continue;
        const tagM5SSKIN& skin = model.aSkins[i];
        for (uint32_t dwSlot = 0; dwSlot < SUBMESH_BONES; ++dwSlot)
        {
            const int32_t iBone = skin.iBoneIds[dwSlot];
            // The remainder weight can be above 0 even where a submesh has fewer than four bones,
            // so the spare slots need the part's matrix.
            if (dwSlot >= skin.dwBones)
                SetBoneMatrix(dwSlot, mPart);
            else if (iBone != NO_BONE)
                SetBoneMatrix(dwSlot, model.aBindMatrices[iBone] * boneKeys[iBone] * mToView);
        }
        painter.Draw(model.aBatches[i]);
    }
}
} // namespace

void FreeM5SModel(tagM5SMODEL* pModel)
{
    delete pModel;
}

CHandle<tagM5SMODEL, FreeM5SModel> LoadM5SModel(std::string_view path)
{
    return LoadModelFile<tagM5SMODEL, FreeM5SModel>(path, ReadM5S);
}

void RenderM5SModel(const tagM5SMODEL& model, float fTime, const tagMATRIX& mWorld)
{
    const CBatchPainter painter(model);
    const uint32_t dwFrame = model.FrameAt(fTime);
    for (const tagM3SNODE& part : model.aNodes)
    {
        if (part.dwFlags & M3SF_HIDDEN)
            continue;
        const bool bSkinned = part.dwFlags & M5SF_SKINNED;
        // Chosen for rigid parts too, since the part before may have been skinned.
        SelectProgram(bSkinned);
        if (bSkinned)
            DrawSkinnedPart(painter, model, part, dwFrame, mWorld * mtxView);
        else
            painter.DrawNode(part, dwFrame, mWorld);
    }
    SelectProgram(false);
}
