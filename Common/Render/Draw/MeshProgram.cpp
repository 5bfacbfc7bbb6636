/*
 * Switches between the skinned and the plain mesh program, and sends what the chosen one needs.
 */
#include "Common/Render/Draw/MeshProgram.h"

#include "Common/Render/Device/Fog.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Draw/VertexAttribs.h"
#include "Common/Render/Lighting/Lights.h"
#include "Common/Render/Shaders/Program.h"

void SelectMeshProgram(bool bSkinning)
{
    tagPROGRAMINFO& program = bSkinning ? prgSkinning : prgBasic;
    // Has to come first, because uniforms go to the program in use.
    UseProgram(program);
    UploadMainLight();
    SetUniformVec4(program.LightCtrl, rsCurrent.bLighting ? 1 : 0, 1, bSkinning ? fAlphaRef : 0,
                   bSkinning ? fFogCoef : 0);
    SetFog(bFog);
    SetMeshSamplers(program);
    SetClientState(VTX_SLOT_BLENDWEIGHT, bSkinning);
    SetClientState(VTX_SLOT_BLENDINDICES, bSkinning);
}

void SetBoneMatrix(uint32_t dwBone, const tagMATRIX& mtx)
{
    // The bound keeps the index inside `mBone`; without a current program there is nothing to send
    // to.
    if (pCurProgram && dwBone < MAX_BONE_UNIFORMS)
        SetUniformMatrixAt(pCurProgram->mBone[dwBone], mtx);
}
