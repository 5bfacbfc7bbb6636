/// The first step of building a tree: sorting a mesh's triangles into nested boxes.
#pragma once

#include "Platform/Collision/MeshInterface.h"

#include <vector>

namespace Opcode
{
struct GenericNode
{
    Bounds bounds;
    uint32_t dwFirstChild = 0; ///< The second follows it; 0 in a leaf.
    uint32_t dwTriangle = 0;   ///< Of a leaf.
};

/// A complete tree with its root first. A group is split at its mean centre, along the axis on which its triangles'
/// centres scatter most.
std::vector<GenericNode> BuildGenericTree(const MeshInterface& mesh);
} // namespace Opcode
