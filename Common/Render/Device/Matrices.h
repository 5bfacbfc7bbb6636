/// The current world, view and projection matrices. They reach the programs when they are set, not with each draw.
#pragma once

#include "Common/Core/Maths/Matrix.h"
#include "Platform/System/Handle.h"

extern tagMATRIX mtxWorld;
extern tagMATRIX mtxView;
extern tagMATRIX mtxProjection;
extern tagMATRIX mtxWorldView; ///< World · view.
extern tagMATRIX mtxMain;      ///< View · projection.
extern tagMATRIX mtxExtra;     ///< For the shader layer's effects.
extern float fUniformScale;

/// Makes them all the identity, without an upload.
void ResetMatrices();

/// To the current program.
void SetWorldMatrix(const tagMATRIX& mtx);
/// With instancing, sends the matrix itself and not its product with the view.
void SetWorldRows(const tagMATRIX& mtx);
/// These two go to both mesh programs and to the current one.
void SetViewMatrix(const tagMATRIX& mtx);
void SetProjectionMatrix(const tagMATRIX& mtx);
/// Screen pixels with y upward from the bottom edge, and the identity for world and view.
void SetPixelProjection(float fNear, float fFar);

/// Gives the current program a world-view matrix, and leaves the globals alone.
void UploadWorldView(const tagMATRIX& mtx);
/// Brings the current program up to date, for after a switch to it.
void UploadMatrices();

void SetExtraMatrix(const tagMATRIX& mtx);
void SetUniformScale(float fScale);
tagVEC3 GetUniformScale();

/// Sets the three matrices of before when the scope is left.
class [[nodiscard]] CMatrixScope : CPinned
{
public:
    CMatrixScope() = default;
    ~CMatrixScope();

private:
    tagMATRIX mtxSavedWorld = mtxWorld;
    tagMATRIX mtxSavedView = mtxView;
    tagMATRIX mtxSavedProjection = mtxProjection;
};
