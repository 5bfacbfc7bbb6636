#include "Platform/Collision/Tree.h"

#include "Platform/Collision/GenericTree.h"

#include <bit>
#include <cmath>
#include <utility>

namespace Opcode
{
namespace
{
static_assert(std::endian::native == std::endian::little, "nodes are stored as the processor holds their fields");

constexpr float CENTER_STEPS = 32767;
/// A little short of what 16 bits hold, which leaves room to round up.
constexpr float EXTENT_STEPS = 65500;
constexpr size_t SCALES_SIZE = 2 * sizeof(Point);
/// Beyond any valid mesh; a box this large would overflow when it is transformed.
constexpr float MAX_REACH = 1e19f;
/// Walks recurse; our own trees stay far shallower than this.
constexpr uint32_t MAX_DEPTH = 256;

template <typename T>
T Load(const uint8_t* pBytes)
{
    T value;
    std::memcpy(&value, pBytes, sizeof(T));
    return value;
}

template <typename T>
void Append(std::vector<uint8_t>& out, const T& value)
{
    const auto bytes = std::bit_cast<std::array<uint8_t, sizeof(T)>>(value);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

/// How far a box around this centre must reach to hold the interval, whatever its users round.
float ReachFor(float fCenter, float fLow, float fHigh)
{
    const float fRounding = std::max(std::abs(fLow), std::abs(fHigh)) * 4 * std::numeric_limits<float>::epsilon();
    return std::max(fHigh - fCenter, fCenter - fLow) + fRounding;
}

/// Checks a tree that came from a file: every triangle hangs in it once, inside all the boxes above it.
class TreeCheck
{
public:
    TreeCheck(const AABBOptimizedTree& checked, const MeshInterface& triangles, size_t nodeBytes)
        : tree(checked), mesh(triangles), nodeSize(static_cast<uint32_t>(nodeBytes)), seen(mesh.GetTriangleCount())
    {
    }

    bool Passes()
    {
        const Bounds nothing;
        return CheckNode(ROOT_LINK, 0, {nothing.high, nothing.low}) && CheckLeaves() && seenCount == seen.size();
    }

private:
    struct Leaf
    {
        uint32_t dwTriangle;
        Bounds room; ///< What all the boxes above it have in common.
    };

    bool CheckNode(uint32_t dwOffset, uint32_t dwDepth, Bounds room)
    {
        if (dwDepth > MAX_DEPTH || dwOffset >= tree.GetUsedBytes() || dwOffset % nodeSize != 0)
            return false;
        const Node node = tree.GetNode(dwOffset);
        if (!Narrow(room, node.box, 0) || !Narrow(room, node.box, 1) || !Narrow(room, node.box, 2))
            return false;
        for (const uint32_t dwLink : node.Links())
            if (!(IsLeaf(dwLink) ? AddLeaf({TriangleOf(dwLink), room}) : CheckNode(dwLink, dwDepth + 1, room)))
                return false;
        return true;
    }

    /// Another writer's boxes may fall short by a rounding error.
    static bool Narrow(Bounds& room, const Box& box, size_t axis)
    {
        const float fCenter = box.center[axis];
        const float fReach = box.extents[axis] + (std::abs(fCenter) + box.extents[axis]) * 1e-6f;
        room.low[axis] = std::max(room.low[axis], fCenter - fReach);
        room.high[axis] = std::min(room.high[axis], fCenter + fReach);
        return fReach < MAX_REACH;
    }

    /// Leaves are checked in batches, so that the waits for their scattered triangles overlap.
    bool AddLeaf(const Leaf& leaf)
    {
        waiting[waitingCount++] = leaf;
        return waitingCount < waiting.size() || CheckLeaves();
    }

    bool CheckLeaves()
    {
        for (const auto& [dwTriangle, room] : std::span(waiting).first(std::exchange(waitingCount, 0)))
        {
            // A loop or a shared branch comes to the same leaf twice, or runs too deep.
            if (dwTriangle >= seen.size() || std::exchange(seen[dwTriangle], true) ||
                !Holds(room, BoundsOf(mesh.GetTriangle(dwTriangle))))
                return false;
            ++seenCount;
        }
        return true;
    }

    static bool Holds(const Bounds& outer, const Bounds& inner)
    {
        const auto holds = [&](size_t axis) {
            return outer.low[axis] <= inner.low[axis] && inner.high[axis] <= outer.high[axis];
        };
        return holds(0) && holds(1) && holds(2);
    }

    const AABBOptimizedTree& tree;
    const MeshInterface& mesh;
    const uint32_t nodeSize;
    std::vector<uint8_t> seen;
    size_t seenCount = 0;
    std::array<Leaf, 128> waiting;
    size_t waitingCount = 0;
};
} // namespace

void AABBOptimizedTree::Build(const MeshInterface& mesh)
{
    const std::vector<GenericNode> generic = BuildGenericTree(mesh);
    ChooseScales(generic[0].bounds);
    built.clear();
    built.reserve(NodeCountFor(mesh) * NodeSize());
    AppendNodes(generic);
    nodes = built;
}

size_t AABBOptimizedTree::LoadCache(std::span<const uint8_t> buffer, const MeshInterface& mesh)
{
    built = {};
    nodes = {};
    const size_t count = NodeCountFor(mesh);
    const size_t size = sizeof(uint32_t) + count * NodeSize() + (bQuantized ? SCALES_SIZE : 0);
    if (buffer.size() < size || Load<uint32_t>(buffer.data()) != count)
        return 0;

    nodes = buffer.subspan(sizeof(uint32_t), count * NodeSize());
    if (bQuantized)
    {
        centerScale = Load<Point>(&buffer[size - SCALES_SIZE]);
        extentsScale = Load<Point>(&buffer[size - sizeof(Point)]);
    }
    if (TreeCheck(*this, mesh, NodeSize()).Passes())
        return size;
    nodes = {};
    return 0;
}

bool AABBOptimizedTree::SaveCache(std::vector<uint8_t>& out) const
{
    if (nodes.empty())
        return false;
    Append(out, static_cast<uint32_t>(nodes.size() / NodeSize()));
    out.insert(out.end(), nodes.begin(), nodes.end());
    if (bQuantized)
    {
        Append(out, centerScale);
        Append(out, extentsScale);
    }
    return true;
}

Node AABBOptimizedTree::GetNode(uint32_t dwOffset) const
{
    const uint8_t* pNode = &nodes[dwOffset];
    Node node;
    if (bQuantized)
    {
        for (size_t axis = 0; axis < 3; ++axis)
        {
            node.box.center[axis] = Load<int16_t>(pNode + 2 * axis) * centerScale[axis];
            node.box.extents[axis] = Load<uint16_t>(pNode + 6 + 2 * axis) * extentsScale[axis];
        }
    }
    else
    {
        node.box = {Load<Point>(pNode), Load<Point>(pNode + sizeof(Point))};
    }

    const auto dwLink = Load<uint32_t>(pNode + BoxSize());
    node.links = {dwLink, bNoLeaf ? Load<uint32_t>(pNode + BoxSize() + 4) : dwLink + static_cast<uint32_t>(NodeSize())};
    node.linkCount = !bNoLeaf && IsLeaf(dwLink) ? 1 : 2;
    return node;
}

size_t AABBOptimizedTree::NodeCountFor(const MeshInterface& mesh) const
{
    return size_t{mesh.GetTriangleCount()} * (bNoLeaf ? 1 : 2) - 1;
}

/// Every box lies within the root's, so its centre and its reach are bounded by the root's.
void AABBOptimizedTree::ChooseScales(const Bounds& root)
{
    constexpr float SMALLEST = 1e-30f;
    for (size_t axis = 0; axis < 3; ++axis)
    {
        const float fLow = root.low[axis];
        const float fHigh = root.high[axis];
        centerScale[axis] = std::max({std::abs(fLow), std::abs(fHigh), SMALLEST}) / CENTER_STEPS;
        extentsScale[axis] = (ReachFor((fLow + fHigh) / 2, fLow, fHigh) + centerScale[axis]) / EXTENT_STEPS;
    }
}

void AABBOptimizedTree::AppendBox(const Bounds& bounds)
{
    Box box;
    std::array<int16_t, 3> center{};
    std::array<uint16_t, 3> extents{};
    for (size_t axis = 0; axis < 3; ++axis)
    {
        // The reach is measured from the centre as it is stored, and rounded up: a box may grow but never shrink.
        box.center[axis] = (bounds.low[axis] + bounds.high[axis]) / 2;
        if (bQuantized)
        {
            center[axis] = static_cast<int16_t>(std::lround(box.center[axis] / centerScale[axis]));
            box.center[axis] = center[axis] * centerScale[axis];
        }
        box.extents[axis] = ReachFor(box.center[axis], bounds.low[axis], bounds.high[axis]);
        extents[axis] = static_cast<uint16_t>(box.extents[axis] / extentsScale[axis] + 1);
    }

    if (bQuantized)
    {
        Append(built, center);
        Append(built, extents);
    }
    else
    {
        Append(built, box);
    }
}

void AABBOptimizedTree::AppendNodes(std::span<const GenericNode> generic)
{
    const auto isStored = [&](const GenericNode& node) { return !bNoLeaf || node.dwFirstChild != 0; };
    std::vector<uint32_t> links;
    links.reserve(generic.size());
    size_t stored = 0;
    for (const GenericNode& node : generic)
        links.push_back(isStored(node) ? static_cast<uint32_t>(stored++ * NodeSize()) : LeafLink(node.dwTriangle));

    for (const GenericNode& node : generic)
    {
        if (!isStored(node))
            continue;
        AppendBox(node.bounds);
        Append(built, node.dwFirstChild ? links[node.dwFirstChild] : LeafLink(node.dwTriangle));
        if (bNoLeaf)
            Append(built, links[node.dwFirstChild + 1]);
    }
}
} // namespace Opcode
