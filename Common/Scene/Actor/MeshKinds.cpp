/*
 * Maps a path's extension to a model format's loader and callbacks. The loader wrappers turn a
 * freshly loaded model into a counted handle, and the draw wrappers cast the generic model to its
 * concrete type before calling the renderer. A path that no row matches gets a kind with a null
 * loader and callbacks that draw nothing and cull everything.
 */
#include "Common/Scene/Actor/MeshKinds.h"

#include "Common/Core/Strings/Strings.h"
#include "Common/Scene/Mesh/MSHRender.h"
#include "Common/Scene/Mesh/RigidModels.h"
#include "Common/Scene/Mesh/SkinnedModel.h"

namespace
{
template <auto Load>
CModelHandle LoadShared(std::string_view path)
{
    return AddRefModel(Load(path).release());
}

// The cast is unchecked, so the model must come from the loader in the same row. The draw record
// is ignored: a world matrix or colour given there has no effect on this format.
template <auto Render>
void DrawMSH(tagMODEL& model, const tagMODELDRAW&)
{
    Render(static_cast<tagMSHMODEL&>(model));
}

void DrawM2S(tagMODEL& model, const tagMODELDRAW& draw)
{
    RenderM2SModel(static_cast<tagM2SMODEL&>(model), draw.mWorld);
}

void DrawM3S(tagMODEL& model, const tagMODELDRAW& draw)
{
    RenderM3SModel(static_cast<tagM3SMODEL&>(model), draw.fTime, draw.mWorld);
}

void DrawM5S(tagMODEL& model, const tagMODELDRAW& draw)
{
    RenderM5SModel(static_cast<tagM5SMODEL&>(model), draw.fTime, draw.mWorld);
}

template <tagMESHCALLBACKS::CDraw Draw>
void DrawInColor(tagMODEL& model, const tagMODELDRAW& draw)
{
    if (draw.dwFlags & CALLF_KEEP_MATERIAL)
        return Draw(model, draw);
    // The colour is set for this draw alone; the null material afterwards keeps it from tinting
    // what is drawn next.
    SetMaterialColor(draw.dwColor);
    Draw(model, draw);
    SetMaterial(nullptr);
}

/// One draw serves every pass, since it picks its materials by `dwActorPass`.
template <tagMESHCALLBACKS::CDraw Draw>
constexpr tagMESHCALLBACKS BATCHED_CALLBACKS = {Draw, DrawInColor<Draw>, Draw, Draw, Draw, CullModelBox};

constexpr tagMESHCALLBACKS MSH_CALLBACKS = {.pfnDraw = DrawMSH<RenderMSHModel>,
                                            .pfnDrawScene = DrawMSH<RenderMSHQueued>,
                                            .pfnDrawBlended = DrawMSH<RenderMSHQueuedBlended>,
                                            .pfnDrawSpecial = DrawMSH<RenderMSHWater>,
                                            .pfnDrawBlendedOnly = DrawMSH<RenderMSHBlendedOnly>,
                                            .pfnCull = CullModelBox};

constexpr tagMESHKIND NO_MESH_KIND;
constexpr tagMESHKIND MESH_KINDS[] = {
    {MESH_MSH, ".msh", LoadShared<LoadMSHModel>, MSH_CALLBACKS},
    {MESH_MSX, ".msx"},
    {MESH_MSS, ".mss"},
    {MESH_M2S, ".m2s", LoadShared<LoadM2SModel>, BATCHED_CALLBACKS<DrawM2S>},
    {MESH_M3S, ".m3s", LoadShared<LoadM3SModel>, BATCHED_CALLBACKS<DrawM3S>},
    {MESH_M5S, ".m5s", LoadShared<LoadM5SModel>, BATCHED_CALLBACKS<DrawM5S>},
};
} // namespace

const tagMESHKIND& FindMeshKind(std::string_view path)
{
    // Case does not matter, so "Tree.MSH" finds the first row. A row may still have a null
    // pfnLoad, which callers must test before loading.
    for (const tagMESHKIND& kind : MESH_KINDS)
        if (EndsWithNoCase(path, kind.extension))
            return kind;
    return NO_MESH_KIND;
}
