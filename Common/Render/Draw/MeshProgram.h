/// Setting up the two programs that meshes are drawn with.
#pragma once

#include "Common/Core/Maths/Matrix.h"

#include <cstdint>

/// Makes `prgSkinning` or `prgBasic` current, with the light, the fog and the samplers.
void SelectMeshProgram(bool bSkinning);
/// To the current program. A bone that it has no room for is ignored.
void SetBoneMatrix(uint32_t dwBone, const tagMATRIX& mtx);
