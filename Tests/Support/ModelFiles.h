/// Model files for the loaders to read: one description, written in any of the four formats.
#pragma once

#include "Common/Core/Maths/Color.h"
#include "Common/Scene/Mesh/Model.h"
#include "Tests/Support/ImageFiles.h"

#include <filesystem>
#include <string>

struct tagTESTMATERIAL
{
    uint32_t dwFlags = 0;
    std::string texture;
    float fPower = 0;
};

/// A node with one batch, or with none when it has no indices. Each format takes the fields that it knows.
struct tagTESTNODE
{
    std::string name;
    uint32_t dwFlags = 0;
    uint32_t dwMaterial = 0;
    bool bStrip = false;
    std::vector<tagVEC3> vertices;
    std::vector<uint16_t> indices; ///< Counted from its own first vertex.
    tagVEC3 vNormal = {0, 0, -1};
    uint32_t dwColor = COLOR_WHITE;
    std::vector<tagMATRIX> keyframes; ///< Filled up with the identity. The first is also a ".msh" node's own matrix.
    tagVEC3 vPivot;
    tagVEC3 vWeights = {1, 0, 0};
    std::vector<int32_t> bones;
};

/// The boxes are those of the vertices, wherever the keyframes take them.
struct tagTESTMODEL
{
    uint32_t dwFlags = MODELF_TURNED;
    float fUnitScale = 1;
    float fTimeStep = 1;
    uint32_t dwFrames = 1; ///< The animation is as long as these take.
    std::vector<tagTESTMATERIAL> materials = {{}};
    std::vector<tagTESTNODE> nodes;
    std::vector<tagMATRIX> boneKeyframes;
    std::vector<tagMATRIX> bindMatrices;
    uint32_t dwStride = 24;
    uint32_t dwWaterColor = 0;
};

CBytes MakeM2S(const tagTESTMODEL& model);
CBytes MakeM3S(const tagTESTMODEL& model);
CBytes MakeM5S(const tagTESTMODEL& model);
CBytes MakeMSH(const tagTESTMODEL& model);
/// In the format that the path's extension names.
CBytes MakeModelFile(const std::filesystem::path& path, const tagTESTMODEL& model);
void WriteModelFile(const std::filesystem::path& path, const tagTESTMODEL& model);

/// These give the node its vertices and indices. A square's front looks along -z, and a box's faces look outward.
tagTESTNODE MakeSquare(const tagVEC3& vCenter, float fHalfSize, tagTESTNODE node = {});
tagTESTNODE MakeBox(const tagVEC3& vMin, const tagVEC3& vMax, tagTESTNODE node = {});

/// A matrix that only moves.
tagMATRIX MovedBy(const tagVEC3& v);
/// Loading turns a ".msh" model a quarter about y. This gives the file whose vertices and keyframes, once turned, are
/// those of the description.
tagTESTMODEL InMSHAxes(tagTESTMODEL model);
