/*
 * Readies a mesh for queries by checking it, picking one of four tree layouts and, unless a cache
 * is to be read, filling the tree.
 */
#include "Platform/Collision/Model.h"

uint32_t dwCCDMode = CCD_MODE_NONE;

namespace Opcode
{
namespace
{
std::unique_ptr<AABBOptimizedTree> CreateTree(const BuildSettings& settings)
{
    if (settings.bNoLeaf && settings.bQuantized)
        return std::make_unique<AABBQuantizedNoLeafTree>();
    if (settings.bNoLeaf)
        return std::make_unique<AABBNoLeafTree>();
    if (settings.bQuantized)
        return std::make_unique<AABBQuantizedTree>();
    return std::make_unique<AABBCollisionTree>();
}
} // namespace

std::optional<uint32_t> BaseModel::GetRootLink() const
{
    // This is link 1, an odd one, so it needs no node behind it.
    if (mesh.GetTriangleCount() == 1)
        return LeafLink(0);
    return GetUsedBytes() > 0 ? std::optional(ROOT_LINK) : std::nullopt;
}

bool Model::Build(const BuildSettings& settings)
{
    const bool bValid = settings.mesh.IsValid();
    // An invalid mesh gives way to an empty one, which leaves neither tree nor root link.
    mesh = bValid ? settings.mesh : MeshInterface();
    pTree = mesh.GetTriangleCount() > 1 ? CreateTree(settings) : nullptr;
    if (pTree && dwCCDMode != CCD_MODE_READ)
        pTree->Build(mesh);
    return bValid;
}
} // namespace Opcode
