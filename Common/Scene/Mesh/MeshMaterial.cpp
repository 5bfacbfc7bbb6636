/*
 * Reads a material's record, loads its texture and decides which pass draws it. Reading notes only
 * the texture's name, so `LoadMeshTextures` must run before a draw can bind `htexDiffuse`.
 */
#include "Common/Scene/Mesh/MeshMaterial.h"

#include "Common/Core/Files/MemReader.h"
#include "Common/Core/Files/Path.h"
#include "Common/Scene/SceneSettings.h"

namespace
{
CPath GetTexturePath(std::string_view modelPath, std::string_view name)
{
    // The model "A/B/c.m2s" with the texture "d.tga" gives "A/B/Tex/d.tga".
    const size_t slash = modelPath.rfind('/');
    return JoinPath(modelPath.substr(0, slash), slash == std::string_view::npos ? "" : "/Tex/", name);
}
} // namespace

bool tagMESHMATERIAL::IsInPass(uint32_t dwPass) const
{
    switch (dwPass)
    {
    case ACTOR_PASS_MAIN:
        // A material with both flags is drawn in the blended pass and again in the special one,
        // but not here.
        return !(dwFlags & (MATF_ALPHA_TEST | MATF_BLENDED));
    case ACTOR_PASS_BLENDED:
        return dwFlags & MATF_BLENDED;
    case ACTOR_PASS_SPECIAL:
        return dwFlags & MATF_ALPHA_TEST;
    }
    return false;
}

tagMESHMATERIAL ReadMeshMaterial(CMemReader& reader, uint32_t dwIndex)
{
    tagMESHMATERIAL material{.dwIndex = dwIndex, .dwFlags = reader.U32()};
    reader.Skip(4);
    // Braces evaluate from left to right, so the values are read in file order. The record adds up
    // to 4 + 4 + 4 * 16 + 4 + 64 = 140 bytes.
    material.Colors = {reader.Vec4(), reader.Vec4(), reader.Vec4(), reader.Vec4(), reader.F32()};
    material.szTexture = reader.Text<MESH_NAME_SIZE>();
    return material;
}

void LoadMeshTextures(std::span<tagMESHMATERIAL> materials, std::string_view modelPath)
{
    for (tagMESHMATERIAL& material : materials)
    {
        const uint32_t dwFlags = material.dwFlags & MATF_ALPHA_TEST ? TEXF_ALPHA_PASS : 0;
        if (!material.szTexture.Empty())
            material.htexDiffuse = LoadTexture(GetTexturePath(modelPath, material.szTexture), dwFlags);
    }
}
