/*
 * Divides a mesh's triangles top down until each leaf holds a single one. `BuildGenericTree` lists
 * their centres once, and `Split` reorders that list in place through spans, so the recursion in
 * `BuildNode` copies no groups. Boxes come together in the opposite direction: a leaf bounds its
 * triangle, and a parent's box is the union of its two children's. The mesh must have at least one
 * triangle.
 */
#include "Platform/Collision/GenericTree.h"

namespace Opcode
{
namespace
{
/// From here down groups are halved by count, which bounds the depth however the triangles lie.
constexpr uint32_t BALANCED_DEPTH = 32;

struct Item
{
    Point center;
    uint32_t dwTriangle;
};

struct Cut
{
    size_t axis;
    float fPosition;
};

Cut ChooseCut(std::span<const Item> items)
{
    std::array<double, 3> mean{};
    for (const Item& item : items)
        for (size_t axis = 0; axis < 3; ++axis)
            mean[axis] += item.center[axis] / static_cast<double>(items.size());

    std::array<double, 3> scatter{};
    for (const Item& item : items)
        for (size_t axis = 0; axis < 3; ++axis)
            scatter[axis] += (item.center[axis] - mean[axis]) * (item.center[axis] - mean[axis]);

    // Positions 0, 1 and 8 along the chosen axis give a cut at 3, which parts the first two from
    // the last.
    const size_t axis = std::ranges::max_element(scatter) - scatter.begin();
    return {axis, static_cast<float>(mean[axis])};
}

/// Reorders the items into two groups, neither empty, and returns the size of the first.
size_t Split(std::span<Item> items, uint32_t dwDepth)
{
    const Cut cut = ChooseCut(items);
    const auto position = [&](const Item& item) { return item.center[cut.axis]; };
    const auto isBelow = [&](const Item& item) { return position(item) < cut.fPosition; };
    const size_t below = std::partition(items.begin(), items.end(), isBelow) - items.begin();
    // Centres that coincide leave one group empty, so they are halved by count instead: five
    // become two and three. Beyond the depth limit, halving adds at most 26 levels for the 1 << 26
    // triangles of the largest valid mesh.
    if (below > 0 && below < items.size() && dwDepth < BALANCED_DEPTH)
        return below;
    std::ranges::nth_element(items, items.begin() + std::ssize(items) / 2, {}, position);
    return items.size() / 2;
}

GenericNode BuildNode(const MeshInterface& mesh, std::span<Item> items, uint32_t dwDepth,
                      std::vector<GenericNode>& nodes)
{
    if (items.size() == 1)
        return {BoundsOf(mesh.GetTriangle(items[0].dwTriangle)), 0, items[0].dwTriangle};

    GenericNode node = {.dwFirstChild = static_cast<uint32_t>(nodes.size())};
    // Both slots are taken before either subtree grows, which keeps the siblings adjacent.
    nodes.resize(nodes.size() + 2);
    const size_t count = Split(items, dwDepth);
    size_t index = node.dwFirstChild;
    for (const std::span<Item> group : {items.first(count), items.subspan(count)})
    {
        const GenericNode child = BuildNode(mesh, group, dwDepth + 1, nodes);
        node.bounds.Add(child.bounds);
        nodes[index++] = child;
    }
    return node;
}
} // namespace

std::vector<GenericNode> BuildGenericTree(const MeshInterface& mesh)
{
    std::vector<Item> items(mesh.GetTriangleCount());
    for (uint32_t i = 0; i < items.size(); ++i)
    {
        const auto [a, b, c] = mesh.GetTriangle(i);
        items[i] = {{(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3}, i};
    }

    // The root owns slot 0, so no child can have that index and 0 is free to mark a leaf.
    std::vector<GenericNode> nodes(1);
    nodes.reserve(2 * items.size());
    const GenericNode root = BuildNode(mesh, items, 0, nodes);
    nodes[0] = root;
    return nodes;
}
} // namespace Opcode
