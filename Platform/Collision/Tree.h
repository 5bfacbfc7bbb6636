/// Trees of boxes over a mesh, one triangle to a leaf.
///
/// A tree keeps its nodes in the form that a cache file has them in, so a cached tree is used where it lies:
/// little-endian, a box and one or two links to a node. An odd link is a leaf, twice its triangle plus one; an even one
/// is a node's offset in bytes. Where nodes have one link, a node's second child follows its first.
#pragma once

#include "Platform/Collision/MeshInterface.h"

#include <vector>

namespace Opcode
{
struct GenericNode;

constexpr uint32_t ROOT_LINK = 0;

constexpr bool IsLeaf(uint32_t dwLink)
{
    return dwLink & 1;
}

constexpr uint32_t TriangleOf(uint32_t dwLink)
{
    return dwLink >> 1;
}

constexpr uint32_t LeafLink(uint32_t dwTriangle)
{
    return dwTriangle << 1 | 1;
}

/// A node of any kind of tree, unpacked.
struct Node
{
    std::span<const uint32_t> Links() const { return std::span(links).first(linkCount); }

    Box box;
    std::array<uint32_t, 2> links{};
    size_t linkCount = 2;
};

class AABBOptimizedTree
{
public:
    AABBOptimizedTree(const AABBOptimizedTree&) = delete;
    virtual ~AABBOptimizedTree() = default;

    /// The mesh is valid and has at least two triangles.
    void Build(const MeshInterface& mesh);

    /// Calls `visit(triangle)` for the triangles below the boxes that `enter(box)` accepts.
    template <typename TEnter, typename TVisit>
    void Walk(const TEnter& enter, const TVisit& visit, uint32_t dwLink = ROOT_LINK) const
    {
        if (IsLeaf(dwLink))
            return visit(TriangleOf(dwLink));
        if (const Node node = GetNode(dwLink); enter(node.box))
            for (const uint32_t dwChild : node.Links())
                Walk(enter, visit, dwChild);
    }

    /// Takes its nodes from the start of the buffer, which must outlive it, and returns the bytes used. That is 0, and
    /// the tree is empty, unless they are a sound tree that holds every triangle of this mesh.
    size_t LoadCache(std::span<const uint8_t> buffer, const MeshInterface& mesh);
    /// Appends the node count, the nodes and, for the quantised kinds, the two scales; false for an empty tree.
    bool SaveCache(std::vector<uint8_t>& out) const;
    size_t GetUsedBytes() const { return nodes.size(); }

    Node GetNode(uint32_t dwOffset) const;

protected:
    /// Without leaves, a triangle hangs on its parent and has no box. A quantised box is six 16-bit numbers.
    AABBOptimizedTree(bool bWithoutLeaves, bool bQuantizedBoxes) : bNoLeaf(bWithoutLeaves), bQuantized(bQuantizedBoxes)
    {
    }

private:
    size_t BoxSize() const { return bQuantized ? 12 : 24; }
    size_t NodeSize() const { return BoxSize() + (bNoLeaf ? 8 : 4); }
    size_t NodeCountFor(const MeshInterface& mesh) const;
    void ChooseScales(const Bounds& root);
    void AppendBox(const Bounds& bounds);
    void AppendNodes(std::span<const GenericNode> generic);

    const bool bNoLeaf;
    const bool bQuantized;
    std::vector<uint8_t> built;
    std::span<const uint8_t> nodes; ///< `built`, or a part of a cache.
    Point centerScale{};
    Point extentsScale{};
};

struct AABBCollisionTree : AABBOptimizedTree
{
    AABBCollisionTree() : AABBOptimizedTree(false, false) {}
};

struct AABBNoLeafTree : AABBOptimizedTree
{
    AABBNoLeafTree() : AABBOptimizedTree(true, false) {}
};

struct AABBQuantizedTree : AABBOptimizedTree
{
    AABBQuantizedTree() : AABBOptimizedTree(false, true) {}
};

struct AABBQuantizedNoLeafTree : AABBOptimizedTree
{
    AABBQuantizedNoLeafTree() : AABBOptimizedTree(true, true) {}
};
} // namespace Opcode
