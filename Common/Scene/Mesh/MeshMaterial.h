/// The material record that all four model formats share.
#pragma once

#include "Common/Render/Lighting/Material.h"
#include "Common/Render/Textures/Texture.h"

#include <vector>

class CMemReader;
struct tagMSHNODE;

constexpr uint32_t MATF_TWO_SIDED = 1;
constexpr uint32_t MATF_ALPHA_TEST = 2;
constexpr uint32_t MATF_BLENDED = 4;

constexpr size_t MESH_NAME_SIZE = 64;
using CMeshName = CText<MESH_NAME_SIZE>;

struct tagMESHMATERIAL
{
    /// Whether that `ACTOR_PASS_*` draws it.
    bool IsInPass(uint32_t dwPass) const;

    uint32_t dwIndex = 0; ///< In a ".msh" model, its place once equal materials are merged.
    uint32_t dwFlags = 0;
    CTextureHandle htexDiffuse;
    tagMATERIAL Colors; ///< The exporter's; the draws do not apply them.
    CMeshName szTexture;
    /// In a ".msh" model, the visible nodes that use it: once for each such submesh.
    std::vector<const tagMSHNODE*> aStaticQueue;
    std::vector<const tagMSHNODE*> aAnimatedQueue;
};

constexpr size_t MATERIAL_FILE_SIZE = 140;

tagMESHMATERIAL ReadMeshMaterial(CMemReader& reader, uint32_t dwIndex = 0);
/// From the folder "Tex" beside the model.
void LoadMeshTextures(std::span<tagMESHMATERIAL> materials, std::string_view modelPath);
