/*
 * Counts the references to a model, picks its keyframe for a time, and tests and turns its box.
 */
#include "Common/Scene/Mesh/Model.h"

#include "Common/Core/Maths/Scalar.h"
#include "Common/Render/Device/Matrices.h"
#include "Common/Scene/Collision/CollisionWorld.h"

tagMODEL::~tagMODEL()
{
    if (pCDWorld && pCDEntry)
        pCDWorld->Remove(pCDEntry);
}

uint32_t tagMODEL::FrameAt(float fTime) const
{
    if (fTimeStep == 0)
        return 0;
    // Signed 64-bit arithmetic keeps a negative remainder negative: with 8 frames and a step of
    // 160, time -160 gives -1, which becomes frame 7.
    const int64_t liFrame = TruncToInt(fTime / fTimeStep) % int64_t{dwFrames};
    return static_cast<uint32_t>(liFrame < 0 ? liFrame + dwFrames : liFrame);
}

void ReleaseModel(tagMODEL* pModel)
{
    // A new model starts at 0, so `AddRefModel` must have counted a reference before one is
    // dropped here.
    if (pModel && --pModel->dwRefs == 0)
        delete pModel;
}

CModelHandle AddRefModel(tagMODEL* pModel)
{
    if (pModel)
        ++pModel->dwRefs;
    return CModelHandle(pModel);
}

int32_t CullModelBox(const tagMODEL* pModel, const tagMATRIX& mWorld)
{
    return pModel ? CullBox(pModel->corners, mWorld * mtxMain) : VISIBILITY_CULLED;
}

void TurnBox(tagVEC3& vMin, tagVEC3& vMax, const tagMATRIX& mtx)
{
    // A half turn about y makes the smaller x the larger one, hence the sorting below.
    TransformNormal(vMin, mtx);
    TransformNormal(vMax, mtx);
    for (float tagVEC3::*pAxis : {&tagVEC3::x, &tagVEC3::y, &tagVEC3::z})
        if (vMin.*pAxis > vMax.*pAxis)
            std::swap(vMin.*pAxis, vMax.*pAxis);
}
