/// The static ".m2s" format, and ".m3s", whose nodes move by a matrix for each frame.
#pragma once

#include "Common/Scene/Mesh/BatchedModel.h"

struct tagM2SMODEL : tagBATCHEDMODEL
{
};

struct tagM3SMODEL : tagNODEMODEL
{
};

/// For a model that nobody holds a reference to.
void FreeM2SModel(tagM2SMODEL* pModel);
void FreeM3SModel(tagM3SMODEL* pModel);

/// Null for a file that is missing or damaged.
CHandle<tagM2SMODEL, FreeM2SModel> LoadM2SModel(std::string_view path);
CHandle<tagM3SMODEL, FreeM3SModel> LoadM3SModel(std::string_view path);

/// These draw the materials of `dwActorPass`, in the current material's colour.
void RenderM2SModel(const tagM2SMODEL& model, const tagMATRIX& mWorld);
void RenderM3SModel(const tagM3SMODEL& model, float fTime, const tagMATRIX& mWorld);
