/*
 * Lists a box's eight corners and judges their visibility from the clip codes that
 * ComputeClipCodes leaves in dwClipAnd and dwClipOr, which the next call overwrites.
 */
#include "Common/Scene/Culling/BoxCulling.h"

#include "Common/Core/Maths/Projection.h"

CBoxCorners GetBoxCorners(const tagVEC3& vMin, const tagVEC3& vMax)
{
    return {{{vMin.x, vMin.y, vMin.z, 1},
             {vMax.x, vMin.y, vMin.z, 1},
             {vMax.x, vMin.y, vMax.z, 1},
             {vMin.x, vMin.y, vMax.z, 1},
             {vMax.x, vMax.y, vMax.z, 1},
             {vMin.x, vMax.y, vMax.z, 1},
             {vMin.x, vMax.y, vMin.z, 1},
             {vMax.x, vMax.y, vMin.z, 1}}};
}

int32_t CullBox(const CBoxCorners& corners, const tagMATRIX& mtxToClip)
{
    ComputeClipCodes(mtxToClip, corners);
    // A bit shared by all corners means the whole box lies beyond one clip plane.
    if (dwClipAnd != 0)
        return VISIBILITY_CULLED;
    return dwClipOr == 0 ? VISIBILITY_WHOLE : VISIBILITY_PARTIAL;
}
