/*
 * Reads a ".msh" file front to back into a model, then places its nodes and registers it for
 * collision. ReadMSH sets the order: the header gives the counts, materials come before the
 * submeshes that name them, and nodes come before the vertices and indices that are shared out by
 * their counts. Bad data is noted through the reader's Check, and textures, placement and
 * registration wait until the whole file has proved sound. Nodes keep spans into the model's
 * submesh and collision arrays, and the model keeps pointers to its nodes, so none of these arrays
 * may be resized after loading.
 */
#include "Common/Scene/Mesh/MSHModel.h"

#include "Common/Core/Log/Log.h"
#include "Common/Render/Device/GL.h"
#include "Common/Scene/Collision/CollisionWorld.h"
#include "Common/Scene/Mesh/ModelReader.h"
#include "Common/Scene/SceneSettings.h"

#include <algorithm>

namespace
{
constexpr size_t HEADER_FILE_SIZE = 288;
constexpr size_t SUBMESH_FILE_SIZE = 32;
constexpr size_t NODE_FILE_SIZE = 352;
/// The log counts in the sizes of a 32-bit build, so that its figures are the same on every platform.
constexpr size_t LOGGED_MATERIAL_SIZE = 160;
constexpr size_t LOGGED_QUEUE_ENTRIES_SIZE = 8;

struct tagMSHCOUNTS
{
    uint32_t dwNodes = 0;
    uint32_t dwFrames = 0;
    uint32_t dwMaterials = 0;
    uint32_t dwSubmeshes = 0;
    uint32_t dwCollisionIndices = 0;
    uint32_t dwVertices = 0;
};

tagMSHCOUNTS ReadHeader(CModelReader& reader, tagMSHMODEL& model)
{
    reader.CommonHeader(model);
    tagMSHCOUNTS counts{.dwNodes = reader.U32()};
    reader.Skip(8);
    counts.dwFrames = reader.U32();
    counts.dwMaterials = reader.U32();
    counts.dwSubmeshes = reader.U32();
    reader.Skip(4);
    counts.dwCollisionIndices = reader.U32();
    counts.dwVertices = reader.U32();
    reader.Skip(4);
    model.dwStride = reader.U32();
    model.fWaterPhase = reader.F32();
    reader.Skip(24);
    model.dwWaterColor = reader.U32();
    reader.Seek(HEADER_FILE_SIZE);

    // The model claims at least one frame so that the frame arithmetic has a divisor, while counts
    // keeps the file's own figure, which is how many matrices an animated node reads.
    model.dwFrames = std::max(counts.dwFrames, 1u);
    // The smaller stride is just what the draw uses: 12 bytes of position, 4 of colour and 8 of
    // texture coordinates.
    reader.Check(model.dwStride == 24 || model.dwStride == 32, "its vertex stride is neither 24 nor 32");
    return counts;
}

/// Materials of the same flags and texture become one, the last of them. Returns the place of each.
std::vector<uint32_t> MergeMaterials(std::vector<tagMESHMATERIAL> fileMaterials, std::vector<tagMESHMATERIAL>& merged)
{
    // Maps a material's number in the file to its place in the merged list. Materials A, B, A give
    // the places 0, 1, 0 and a merged list of two.
    std::vector<uint32_t> places;
    for (tagMESHMATERIAL& material : fileMaterials)
    {
        const auto same = std::ranges::find_if(merged, [&](const tagMESHMATERIAL& other) {
            return other.dwFlags == material.dwFlags && EqualsNoCase(other.szTexture, material.szTexture);
        });
        // For a new material this is the end of the list, the very place it is about to take. It
        // has to be worked out before emplace_back, which can move the list and leave the iterator
        // dangling.
        material.dwIndex = static_cast<uint32_t>(same - merged.begin());
        places.push_back(material.dwIndex);
        (same == merged.end() ? merged.emplace_back() : *same) = std::move(material);
    }
    return places;
}

tagMSHSUBMESH ReadSubmesh(CModelReader& reader, std::span<const uint32_t> materialPlaces)
{
    // The fields are read in the order of their declaration, because a braced list is evaluated
    // from left to right.
    tagMSHSUBMESH submesh = {reader.U32(), reader.U32(), reader.U32(), reader.U32()};
    reader.Skip(8);
    submesh.dwFirstIndex = reader.U32();
    reader.Skip(4);

    reader.Check(submesh.dwPrimitive == GL_TRIANGLES || submesh.dwPrimitive == GL_TRIANGLE_STRIP,
                 "a submesh is neither a list nor a strip");
    // From here on the submesh names a merged material, so the draw and the queues can index
    // aMaterials directly.
    if (reader.Check(submesh.dwMaterial < materialPlaces.size(), "a submesh's material does not exist"))
        submesh.dwMaterial = materialPlaces[submesh.dwMaterial];
    return submesh;
}

void ReadMaterialsAndSubmeshes(CModelReader& reader, tagMSHMODEL& model, const tagMSHCOUNTS& counts)
{
    // Has to run before the submeshes are read, since each of them looks up its material in these
    // places.
    const std::vector<uint32_t> places = MergeMaterials(reader.Materials(counts.dwMaterials), model.aMaterials);
    model.aSubmeshes =
        reader.Array(counts.dwSubmeshes, SUBMESH_FILE_SIZE, [&](CModelReader&) { return ReadSubmesh(reader, places); });
    if (reader.IsSound())
        Log(LOG_NORMAL, "  %s: Remapped materials %zu -> %zu (saved %zu bytes)", CPath(reader.path).CStr(),
            places.size(), model.aMaterials.size(), (places.size() - model.aMaterials.size()) * LOGGED_MATERIAL_SIZE);
}

void ReadNodeSubmeshes(CModelReader& reader, tagMSHNODE& node, std::span<const tagMSHSUBMESH> table)
{
    const uint32_t dwFirst = reader.U32();
    const uint32_t dwCount = reader.U32();
    // A node without submeshes keeps an empty span, and its first index is not looked at.
    if (dwCount == 0 || !reader.Check(IsInside(dwFirst, dwCount, table.size()), "a node's submeshes do not exist"))
        return;
    node.submeshes = table.subspan(dwFirst, dwCount);
    // The ranges count within the node's own indices, so dwIndices must have been read before this
    // call.
    for (const tagMSHSUBMESH& submesh : node.submeshes)
        reader.Check(IsInside(submesh.dwFirstIndex, submesh.IndexCount(), node.dwIndices),
                     "a submesh's indices do not exist");
}

tagMSHNODE ReadNode(CModelReader& reader, const tagMSHMODEL& model, uint32_t dwFrames)
{
    tagMSHNODE node;
    // The second copy is what RestoreMSHNodeFlags goes back to after a clock has finished or other
    // code has changed the flags.
    node.dwFlags = node.dwSavedFlags = reader.U32();
    node.iVisibility = reader.I32();
    node.fClock = reader.F32();
    node.fClockEnd = reader.F32();
    node.corners = reader.Corners();
    node.dwVertices = reader.U32();
    node.dwIndices = reader.U32();
    ReadNodeSubmeshes(reader, node, model.aSubmeshes);
    reader.Skip(32);
    node.mWorld = reader.Matrix();
    reader.Skip(32);
    node.szName = reader.Text<MESH_NAME_SIZE>();
    if (node.dwFlags & NODEF_ANIMATED)
        node.aKeyframes = reader.Matrices(dwFrames);
    return node;
}

void ReadVertices(CModelReader& reader, tagMSHMODEL& model, uint32_t dwVertices)
{
    const std::span<const uint8_t> stored = reader.Bytes(size_t{dwVertices} * model.dwStride);
    size_t offset = 0;
    // The nodes' vertices lie one after another in node order. With a stride of 24, nodes of 10
    // and 5 vertices start at 0 and 240, and the running offset ends at 360, which the check
    // compares with the bytes present.
    for (tagMSHNODE& node : model.aNodes)
        node.vertexOffset = std::exchange(offset, offset + size_t{node.dwVertices} * model.dwStride);
    if (!reader.Check(offset <= stored.size(), "a node's vertices do not exist"))
        return;

    // The file has blue first.
    std::vector<uint8_t> vertices(stored.begin(), stored.end());
    // Swapping the first and third bytes turns blue-green-red into red-green-blue; the fourth
    // stays. The step is the stride, so only the colour of each vertex is touched.
    for (size_t color = MSH_COLOR_OFFSET; color < vertices.size(); color += model.dwStride)
        std::swap(vertices[color], vertices[color + 2]);
    model.VertexBuffer = CGLBuffer(GL_ARRAY_BUFFER, std::as_bytes(std::span(vertices)));
}

void ReadIndices(CModelReader& reader, tagMSHMODEL& model)
{
    // Each node's indices count from its own first vertex, which is why the draw shifts its vertex
    // pointers by vertexOffset. A node without indices gets no buffer.
    for (tagMSHNODE& node : model.aNodes)
    {
        const std::vector<uint16_t> indices = reader.Indices(node.dwIndices, node.dwVertices);
        if (!indices.empty())
            node.IndexBuffer = CGLBuffer(GL_ELEMENT_ARRAY_BUFFER, std::as_bytes(std::span(indices)));
    }
}

void ReadCollisionCopies(CModelReader& reader, tagMSHMODEL& model, const tagMSHCOUNTS& counts)
{
    model.aCollisionVertices = reader.Array(counts.dwVertices, 12, &CMemReader::Vec3);
    model.aCollisionIndices = reader.Array(counts.dwCollisionIndices, 4, &CMemReader::U32);

    std::span<const tagVEC3> vertices = model.aCollisionVertices;
    std::span<const uint32_t> indices = model.aCollisionIndices;
    for (tagMSHNODE& node : model.aNodes)
    {
        if (!reader.Check(node.dwIndices <= indices.size(), "a node's collision indices do not exist"))
            return;
        node.collisionVertices = std::exchange(vertices, vertices.subspan(node.dwVertices)).first(node.dwVertices);
        // The node keeps whole triangles only, but the running span moves on by the full count:
        // with 8 indices it keeps 6, and the next node starts after all 8.
        node.collisionIndices = std::exchange(indices, indices.subspan(node.dwIndices)).first(node.dwIndices / 3 * 3);
        // The empty case is tested first because std::ranges::max has no result for an empty
        // range.
        reader.Check(node.collisionIndices.empty() || std::ranges::max(node.collisionIndices) < node.dwVertices,
                     "a collision index names no vertex");
    }
}

void PlaceNode(const tagMSHMODEL& model, tagMSHNODE& node)
{
    if (node.dwFlags & NODEF_ANIMATED)
        node.fClockEnd = model.fTimeEnd;
    // Only such a node uses the matrix from the file. Others start from their first keyframe,
    // which is the identity when they have none, so a static node with geometry ends up with
    // exactly model.mModel, as DrawQueues expects.
    const bool bLocator = (node.dwFlags & (NODEF_ANIMATED | NODEF_DUMMY)) == NODEF_DUMMY && node.dwVertices == 0;
    node.mWorld = (bLocator ? node.mWorld : node.Keyframe(0)) * model.mModel;
    node.UpdateCenter();
    // Half the box's diagonal: a box of 3 by 4 by 12 has a diagonal of 13 and a radius of 6.5.
    node.fRadius = Vec3Length(node.WorldMax() - node.WorldMin()) / 2;
    node.fRadius2 = node.fRadius * node.fRadius;
}

void PlaceNodes(tagMSHMODEL& model)
{
    model.fUnitScale = 1;
    model.mModel = MatrixComposeY90({}, {}, {1, 1, 1});
    for (tagMSHNODE& node : model.aNodes)
    {
        PlaceNode(model, node);
        if (node.dwFlags & NODEF_WATER)
        {
            // With several water nodes the last one is kept. The phase from the header gives way
            // to the height of the node's centre, so PlaceNode must have run first.
            model.dwFlags |= MODELF_SPECIAL;
            model.pWaterNode = &node;
            model.fWaterPhase = node.vCenter.y;
        }
    }
}

void RegisterCollision(tagMSHMODEL& model, std::string_view path)
{
    pCDWorld->AddMesh(path, model);
    // Runs after AddMesh because it lists only nodes that have a pKitModel by then.
    // NODEF_NO_COLLISION keeps a node off the list even if it has one.
    for (tagMSHNODE& node : model.aNodes)
        if (node.pKitModel && !(node.dwFlags & NODEF_NO_COLLISION))
            model.aCollisionNodes.push_back(&node);
}

/// With room for every submesh in each queue, an update allocates nothing.
void ReserveQueues(tagMSHMODEL& model, std::string_view path)
{
    // Nodes that share submeshes can queue more entries than the table has.
    size_t uses = 0;
    for (const tagMSHNODE& node : model.aNodes)
        uses += node.submeshes.size();
    // Each queue gets room for the worst case, in which every use falls on one material. Two nodes
    // that share the same 3 submeshes make 6 uses, so the capacity is 6 and not 3.
    const size_t capacity = std::max(uses, model.aSubmeshes.size());

    for (tagMESHMATERIAL& material : model.aMaterials)
    {
        material.aStaticQueue.reserve(capacity);
        material.aAnimatedQueue.reserve(capacity);
    }
    Log(LOG_NORMAL, "  %s: Allocated %zu bytes for render queues", CPath(path).CStr(),
        model.aMaterials.size() * capacity * LOGGED_QUEUE_ENTRIES_SIZE);
}

void ReadMSH(CModelReader& reader, tagMSHMODEL& model)
{
    const tagMSHCOUNTS counts = ReadHeader(reader, model);
    ReadMaterialsAndSubmeshes(reader, model, counts);
    model.aNodes = reader.Array(counts.dwNodes, NODE_FILE_SIZE,
                                [&](CModelReader&) { return ReadNode(reader, model, counts.dwFrames); });
    ReadVertices(reader, model, counts.dwVertices);
    ReadIndices(reader, model);
    // With collision off the copies stay unread, which leaves the nodes' collision spans empty.
    if (bCollision)
        ReadCollisionCopies(reader, model, counts);
    if (!reader.IsSound())
        return;

    LoadMeshTextures(model.aMaterials, reader.path);
    PlaceNodes(model);
    RegisterCollision(model, reader.path);
    ReserveQueues(model, reader.path);
}
} // namespace

uint64_t tagMSHSUBMESH::IndexCount() const
{
    // Without this a strip of no triangles would count 2 indices. Otherwise a strip of 4 triangles
    // takes 6 indices and a list of 4 takes 12; 64 bits keep the product from wrapping.
    if (dwPrimitives == 0)
        return 0;
    return dwPrimitive == GL_TRIANGLES ? uint64_t{dwPrimitives} * 3 : uint64_t{dwPrimitives} + 2;
}

tagMSHMODEL::~tagMSHMODEL()
{
    // Either can be null: the world may not exist, and a model whose loading failed before
    // RegisterCollision has no entry.
    if (pCDWorld && pCDMesh)
        pCDWorld->RemoveMesh(pCDMesh);
}

void FreeMSHModel(tagMSHMODEL* pModel)
{
    delete pModel;
}

CHandle<tagMSHMODEL, FreeMSHModel> LoadMSHModel(std::string_view path)
{
    return LoadModelFile<tagMSHMODEL, FreeMSHModel>(path, ReadMSH);
}
