/// A mesh that is ready for collision queries.
#pragma once

#include "Platform/Collision/Tree.h"

#include <memory>

constexpr uint32_t CCD_MODE_NONE = 0;
constexpr uint32_t CCD_MODE_WRITE = 1;
constexpr uint32_t CCD_MODE_READ = 2; ///< Building leaves the tree empty, for `LoadCache` to fill.

extern uint32_t dwCCDMode;

namespace Opcode
{
struct BuildSettings
{
    MeshInterface mesh; ///< Its arrays must outlive the model.
    bool bNoLeaf = true;
    bool bQuantized = true;
};

class BaseModel
{
public:
    virtual ~BaseModel() = default;

    /// Discards the tree it had. False for a mesh that is not valid; a single triangle needs and gets no tree.
    virtual bool Build(const BuildSettings& settings) = 0;
    size_t GetUsedBytes() const { return pTree ? pTree->GetUsedBytes() : 0; }

    /// Those of the tree; without one, 0 and false.
    size_t LoadCache(std::span<const uint8_t> buffer) { return pTree ? pTree->LoadCache(buffer, mesh) : 0; }
    bool SaveCache(std::vector<uint8_t>& out) const { return pTree && pTree->SaveCache(out); }

    const MeshInterface& GetMesh() const { return mesh; }
    const AABBOptimizedTree* GetTree() const { return pTree.get(); }
    /// Where queries start: the tree's root or the single triangle. Nothing when there is neither.
    std::optional<uint32_t> GetRootLink() const;

protected:
    MeshInterface mesh;
    std::unique_ptr<AABBOptimizedTree> pTree;
};

class Model : public BaseModel
{
public:
    bool Build(const BuildSettings& settings) override;
};
} // namespace Opcode
