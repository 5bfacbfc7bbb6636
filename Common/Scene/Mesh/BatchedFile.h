/// For the loaders of ".m2s", ".m3s" and ".m5s": the blocks that their files share, and the turn into the engine's
/// axes.
#pragma once

#include "Common/Scene/Mesh/BatchedModel.h"
#include "Common/Scene/Mesh/ModelReader.h"

#include <optional>

struct tagBATCHEDCOUNTS
{
    uint32_t dwVertices = 0;
    uint32_t dwIndices = 0;
    uint32_t dwMaterials = 0;
    uint32_t dwBatches = 0;
    uint32_t dwNodes = 0;
};

constexpr size_t BATCH_FILE_SIZE = 32;

/// The header, as far as the node count.
tagBATCHEDCOUNTS ReadBatchedHeader(CModelReader& reader, tagMODEL& model);
tagMESHBATCH ReadMeshBatch(CModelReader& reader, const tagBATCHEDCOUNTS& counts);
/// Sets the model's nodes and its frame count. With no frames, each node gets one that leaves it where it is.
void ReadKeyedNodes(CModelReader& reader, tagNODEMODEL& model, const tagBATCHEDCOUNTS& counts, uint32_t dwFrames);

/// Takes the model's box into the engine's axes and units, and returns the matrix that does so for the rest. Nothing
/// for a model that is there already.
std::optional<tagMATRIX> BeginOrientationFix(tagMODEL& model);
/// Each becomes itself times the turn.
void TurnKeyframes(std::span<tagMATRIX> keyframes, const tagMATRIX& mTurn);

/// Makes the model's buffer from vertices of that layout, and loads its textures.
void UploadBatchedModel(CModelReader& reader, tagBATCHEDMODEL& model, tagVBDESC vertices,
                        std::span<const uint16_t> indices);
