/*
 * Keeps the world, view and projection matrices with their products, and sends them to the shader
 * programs. Products read from left to right, the world first. A change of view or projection goes
 * to both mesh programs and the current one, a change of world to the current one. While
 * instancing is on, the world-view matrix also travels as vertex attributes.
 */
#include "Common/Render/Device/Matrices.h"

#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Device/Viewport.h"
#include "Common/Render/Draw/VertexAttribs.h"
#include "Common/Render/Shaders/Program.h"

tagMATRIX mtxWorld;
tagMATRIX mtxView;
tagMATRIX mtxProjection;
tagMATRIX mtxWorldView;
// View times projection, without the world.
tagMATRIX mtxMain;
tagMATRIX mtxExtra;
float fUniformScale = 0;

namespace
{
void UploadInstanceRows(const tagMATRIX& mtx)
{
    // A matrix attribute takes four slots in a row, one for each row of four floats; row 2 starts
    // at element 8.
    for (uint32_t dwRow = 0; dwRow < 4; ++dwRow)
        glVertexAttrib4fv(VTX_SLOT_INSTANCE + dwRow, &mtx.m[4 * dwRow]);
}

void UploadProjectionTo(const tagPROGRAMINFO& program)
{
    SetUniformMatrixAt(program.mProjection, mtxProjection);
    SetUniformMatrixAt(program.mMain, mtxMain);
}

void UploadAllTo(const tagPROGRAMINFO& program)
{
    SetUniformMatrixAt(program.mWorldView, mtxWorldView);
    UploadProjectionTo(program);
}

/// Switching between the mesh programs then needs no upload. The current program comes last, and so stays in use.
void UploadToPrograms(void (*pfnUpload)(const tagPROGRAMINFO&))
{
    // Without a program the new matrices are just kept, and `UploadMatrices` can send them later.
    if (!pCurProgram)
        return;
    for (const tagPROGRAMINFO* pProgram : {&prgBasic, &prgSkinning})
    {
        if (pProgram == pCurProgram)
            continue;
        // GL sets uniforms on the program in use, so each must be made current before its upload.
        glUseProgram(pProgram->dwProgram);
        pfnUpload(*pProgram);
    }
    glUseProgram(pCurProgram->dwProgram);
    pfnUpload(*pCurProgram);
}
} // namespace

void ResetMatrices()
{
    mtxWorld = mtxView = mtxProjection = mtxWorldView = mtxMain = mtxExtra = mtxIdentity;
    fUniformScale = 0.5f;
}

void UploadWorldView(const tagMATRIX& mtx)
{
    if (rsCurrent.bInstancing)
        UploadInstanceRows(mtx);
    // The programs may have been built before the switch was thrown, so the uniform is kept up either way.
    if (pCurProgram)
        SetUniformMatrixAt(pCurProgram->mWorldView, mtx);
}

// Brings a program fully up to date. `mWorld` and `mView` are sent from here and not by the
// setters below, so a shader that reads them needs this call after a change.
void UploadMatrices()
{
    UploadWorldView(mtxWorldView);
    if (!pCurProgram)
        return;
    SetUniformMatrixAt(pCurProgram->mWorld, mtxWorld);
    SetUniformMatrixAt(pCurProgram->mView, mtxView);
    UploadProjectionTo(*pCurProgram);
}

void SetWorldMatrix(const tagMATRIX& mtx)
{
    mtxWorld = mtx;
    mtxWorldView = mtxWorld * mtxView;
    UploadWorldView(mtxWorldView);
    ++rsCurrent.dwWorldSets;
}

void SetWorldRows(const tagMATRIX& mtx)
{
    if (!rsCurrent.bInstancing)
        return SetWorldMatrix(mtx);
    // Here the rows hold the world matrix itself, not multiplied by the view. `mtxWorldView` keeps
    // its old value until the next `SetWorldMatrix` or `SetViewMatrix`.
    mtxWorld = mtx;
    UploadInstanceRows(mtx);
}

void SetViewMatrix(const tagMATRIX& mtx)
{
    mtxView = mtx;
    mtxWorldView = mtxWorld * mtxView;
    mtxMain = mtxView * mtxProjection;
    UploadToPrograms(UploadAllTo);
    if (rsCurrent.bInstancing)
        UploadInstanceRows(mtxWorldView);
    ++rsCurrent.dwViewSets;
}

void SetProjectionMatrix(const tagMATRIX& mtx)
{
    mtxProjection = mtx;
    mtxMain = mtxView * mtxProjection;
    UploadToPrograms(UploadProjectionTo);
    ++rsCurrent.dwProjSets;
}

void SetPixelProjection(float fNear, float fFar)
{
    const tagVEC2 vScreen = GetScreenSize();
    // With world and view at identity, one unit is one pixel: on an 800 by 600 screen x runs from
    // 0 to 800.
    SetWorldMatrix(mtxIdentity);
    SetViewMatrix(mtxIdentity);
    SetProjectionMatrix(MatrixOrtho(0, vScreen.x, 0, vScreen.y, fNear, fFar));
}

void SetExtraMatrix(const tagMATRIX& mtx)
{
    mtxExtra = mtx;
}

void SetUniformScale(float fScale)
{
    fUniformScale = fScale;
}

tagVEC3 GetUniformScale()
{
    return {fUniformScale, fUniformScale, fUniformScale};
}

CMatrixScope::~CMatrixScope()
{
    // Going through the setters rebuilds the products and uploads them too. `mtxExtra` and the
    // uniform scale are not restored.
    SetWorldMatrix(mtxSavedWorld);
    SetViewMatrix(mtxSavedView);
    SetProjectionMatrix(mtxSavedProjection);
}
