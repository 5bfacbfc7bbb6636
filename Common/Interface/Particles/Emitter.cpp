/*
 * Gives emitters their common drawing path: `Attach` stores the borrowed buffer and texture, and
 * `AddParticle` scales the camera's axes into a quad and passes it through the virtual
 * `BuildQuad`, so that an override can shift it.
 */
#include "Common/Interface/Particles/Emitter.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Maths/Matrix.h"

void CEmitter::BuildQuad(CQuad quad, const tagVEC3& vCenter, const tagVEC3& vRight, const tagVEC3& vUp,
                         uint32_t dwQuadColor) const
{
    FillQuad(quad, vCenter, vRight, vUp, dwQuadColor);
}

void CEmitter::Attach(tagVBINFO* pBuffer, tagITEXINFO* pImage, uint32_t dwPass)
{
    pVB = pBuffer;
    pTexture = pImage;
    dwLayer = dwPass;
}

void CEmitter::AddParticle(CQuadStream& stream, const tagVEC3& vCenter, tagVEC2 vHalfSize, uint32_t dwQuadColor) const
{
    BuildQuad(stream.Next(), vCenter, vCamRight * vHalfSize.x, vCamUp * vHalfSize.y, dwQuadColor);
}

float SecondsSince(uint32_t dwTicks)
{
    // The difference is taken before the conversion to float, which would round large tick counts.
    // 1500 ticks at 1000 a second give 1.5.
    return static_cast<float>(pTimer->dwTicks - dwTicks) / static_cast<float>(pTimer->dwTicksPerSecond);
}
