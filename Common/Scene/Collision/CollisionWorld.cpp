/// Registration, and the ".ccd" cache: the saved trees of a model's nodes, one after another.
#include "Common/Scene/Collision/CollisionWorld.h"

#include "Common/Core/Files/Path.h"
#include "Common/Core/Files/XFile.h"
#include "Common/Core/Log/Log.h"
#include "Common/Scene/Mesh/BatchedModel.h"
#include "Common/Scene/SceneSettings.h"

std::unique_ptr<CCDWorld> pCDWorld;

namespace
{
// A node of 3 vertices, a lone triangle at most, gets no tree and is flagged so that queries pass
// it by.
constexpr uint32_t MIN_COLLISION_VERTICES = 4;

Opcode::BuildSettings SettingsFor(std::span<const tagVEC3> vertices, std::span<const uint32_t> indices)
{
    return {{std::as_bytes(vertices), indices}};
}

void BuildNodeModels(tagMSHMODEL& model, uint32_t dwMode)
{
    const CScopedValue mode(dwCCDMode, dwMode);
    for (tagMSHNODE& node : model.aNodes)
    {
        if (node.dwVertices < MIN_COLLISION_VERTICES)
        {
            node.dwFlags |= NODEF_NO_COLLISION;
            continue;
        }
        // Replaces a tree left by an earlier pass, such as a cache read that failed halfway.
        node.pKitModel = std::make_unique<Opcode::Model>();
        node.pKitModel->Build(SettingsFor(node.collisionVertices, node.collisionIndices));
    }
}

/// Whether the file holds these nodes' trees and nothing else.
bool LoadNodeTrees(tagMSHMODEL& model, std::span<const uint8_t> file)
{
    // The nodes need their models before the cache can be read into them.
    BuildNodeModels(model, CCD_MODE_READ);
    for (const tagMSHNODE& node : model.aNodes)
    {
        if (!node.pKitModel || !node.pKitModel->GetTree())
            continue;
        // The return value is the number of bytes consumed, with 0 for failure. Trees of 100 and
        // 200 bytes use up a file of 300 exactly; a file of 310 leaves 10 and is rejected.
        const size_t used = node.pKitModel->LoadCache(file);
        if (used == 0)
            return false;
        file = file.subspan(used);
    }
    return file.empty();
}

// Trees are written in node order without names or offsets, so LoadNodeTrees must walk the nodes
// in the same order. A failed write is only logged, since the trees in memory are usable without
// the file.
void SaveNodeTrees(const tagMSHMODEL& model, const CPath& szPath)
{
    std::vector<uint8_t> file;
    for (const tagMSHNODE& node : model.aNodes)
        if (node.pKitModel)
            node.pKitModel->SaveCache(file);
    if (!CreateDirectoryChain(szPath) || !CXFile::WriteBuffer(szPath, file))
        Log(LOG_NORMAL, "Could NOT write %s!", szPath.CStr());
}

/// Returns the cache file when the trees lie in it.
CMemBlock LoadOrBuildNodeTrees(tagMSHMODEL& model, const CPath& szCachePath)
{
    // The block is handed to the caller because the loaded trees point into it and need it for as
    // long as they are used.
    if (CMemBlock file = pXFile->ReadAll(szCachePath); file && LoadNodeTrees(model, file.Bytes()))
        return file;
    BuildNodeModels(model, CCD_MODE_WRITE);
    SaveNodeTrees(model, szCachePath);
    return {};
}

void BuildObjects(tagCDMESHINFO& entry, const tagNODEMODEL& model)
{
    for (const tagM3SNODE& node : model.aNodes)
    {
        auto pObject = std::make_unique<tagCDMS3OBJECT>();
        // A view of the node's keyframes, not a copy: that array must not be resized or freed
        // while the entry exists.
        pObject->keyframes = node.aKeyframes;
        // Hidden nodes and those whose build fails are dropped here. The nodes share one vertex
        // array, and their indices pick out their parts.
        if (!(node.dwFlags & M3SF_HIDDEN) &&
            pObject->kitModel.Build(SettingsFor(model.aCollisionVertices, node.collisionIndices)))
            entry.objects.AddTail(std::move(pObject));
    }
}
} // namespace

CCDWorld::~CCDWorld()
{
    // Both removals unlink the head, which moves the loop on. A model can hold two entries, and
    // pCDEntry tells which kind this one is. The models must still be alive here, as both paths
    // write to them.
    while (tagCDMESHINFO* pEntry = entries.pHead)
    {
        if (pEntry->pModel->pCDEntry == pEntry)
            Remove(pEntry);
        else
            RemoveMesh(pEntry);
    }
}

tagCDMESHINFO* CCDWorld::AddMesh(std::string_view modelPath, tagMSHMODEL& model)
{
    // Registering again replaces the old entry and its trees.
    RemoveMesh(model.pCDMesh);
    tagCDMESHINFO* pEntry = model.pCDMesh = bCollision ? entries.AddNew() : nullptr;
    if (!pEntry)
        return nullptr;
    pEntry->pModel = &model;
    if (bUseCCD)
        pEntry->cache = LoadOrBuildNodeTrees(model, JoinPath(WithoutExtension(modelPath), ".ccd"));
    else
        BuildNodeModels(model, CCD_MODE_NONE);
    return pEntry;
}

void CCDWorld::RemoveMesh(tagCDMESHINFO* pEntry)
{
    if (!pEntry)
        return;
    auto& model = static_cast<tagMSHMODEL&>(*pEntry->pModel);
    // The trees go before the entry, because they may lie in the entry's cache block.
    for (tagMSHNODE& node : model.aNodes)
        node.pKitModel.reset();
    model.pCDMesh = nullptr;
    entries.Remove(pEntry);
}

tagCDMESHINFO* CCDWorld::Add(tagMODEL& model, uint32_t dwKind)
{
    Remove(model.pCDEntry);
    tagCDMESHINFO* pEntry = model.pCDEntry = entries.AddNew();
    if (!pEntry)
        return nullptr;
    pEntry->pModel = &model;
    // With collision off the entry exists but stays empty, with a kind of 0.
    if (!bCollision)
        return pEntry;

    pEntry->dwKind = dwKind;
    // Node models get one object per usable node and other models a single tree; a ".msh" model
    // gets neither, since AddMesh puts its trees on the nodes.
    if (const auto* pNodeModel = dynamic_cast<const tagNODEMODEL*>(&model))
    {
        BuildObjects(*pEntry, *pNodeModel);
    }
    else if (!dynamic_cast<const tagMSHMODEL*>(&model))
    {
        pEntry->pKitModel = std::make_unique<Opcode::Model>();
        pEntry->pKitModel->Build(SettingsFor(model.aCollisionVertices, model.aCollisionIndices));
    }
    return pEntry;
}

void CCDWorld::Remove(tagCDMESHINFO* pEntry)
{
    if (pEntry)
        pEntry->pModel->pCDEntry = nullptr;
    entries.Remove(pEntry);
}
