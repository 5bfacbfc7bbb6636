/// The model formats as an actor sees them: a loader and six callbacks each, chosen by the file's extension.
#pragma once

#include "Common/Scene/Mesh/Model.h"

constexpr uint32_t MESH_NONE = 0;
constexpr uint32_t MESH_MSH = 1;
constexpr uint32_t MESH_MSX = 2; ///< Has no loader.
constexpr uint32_t MESH_MSS = 3; ///< Has no loader.
constexpr uint32_t MESH_M2S = 4;
constexpr uint32_t MESH_M3S = 5;
constexpr uint32_t MESH_M5S = 6;

/// The flags that an actor's update, draw and step take, and hand on to the callbacks.
constexpr uint32_t CALLF_FORWARD = 0x00000001;
constexpr uint32_t CALLF_BACKWARD = 0x00000002;
constexpr uint32_t CALLF_BLENDED_ONLY = 0x00000010;
constexpr uint32_t CALLF_UNLIT = 0x00000100;
constexpr uint32_t CALLF_KEEP_MATERIAL = 0x00020000; ///< The scene draw does not apply the colour.
constexpr uint32_t CALLF_NO_LIGHT_SORT = 0x00040000;
constexpr uint32_t CALLF_NO_UPDATE = 0x01000000;
constexpr uint32_t CALLF_NO_SECOND_CULL = 0x02000000;
constexpr uint32_t CALLF_NO_BOUNDS = 0x04000000; ///< The update leaves `mScale`, the box and the radius alone.
constexpr uint32_t CALLF_STOP_AT_END = 0x80000000;

struct tagMODELDRAW
{
    float fTime;
    const tagMATRIX& mWorld;
    uint32_t dwColor;
    uint32_t dwFlags;
};

/// The defaults draw nothing and cull everything.
struct tagMESHCALLBACKS
{
    using CDraw = void (*)(tagMODEL& model, const tagMODELDRAW& draw);
    using CCull = int32_t (*)(const tagMODEL* pModel, const tagMATRIX& mWorld);

    static void DrawNothing(tagMODEL&, const tagMODELDRAW&) {}
    static int32_t CullAlways(const tagMODEL*, const tagMATRIX&) { return VISIBILITY_CULLED; }

    CDraw pfnDraw = DrawNothing;
    CDraw pfnDrawScene = DrawNothing;
    CDraw pfnDrawBlended = DrawNothing;
    CDraw pfnDrawSpecial = DrawNothing;
    CDraw pfnDrawBlendedOnly = DrawNothing;
    CCull pfnCull = CullAlways;
};

struct tagMESHKIND
{
    uint32_t dwKind = MESH_NONE;
    std::string_view extension;
    CModelHandle (*pfnLoad)(std::string_view path) = nullptr; ///< Gives the first reference.
    tagMESHCALLBACKS callbacks;
};

/// That of `MESH_NONE` for an extension that no format has.
const tagMESHKIND& FindMeshKind(std::string_view path);
