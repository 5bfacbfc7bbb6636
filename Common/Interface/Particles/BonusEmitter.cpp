/*
 * Spawns particles on a circle around a point for a second, then lets them rise and fade out.
 * Update moves the old ones before it adds new ones, so a new particle stays at its start until
 * the next call. It gives false once none is left.
 */
#include "Common/Interface/Particles/BonusEmitter.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Matrix.h"
#include "Common/Core/Maths/Scalar.h"

namespace
{
/// Once a particle has faded this far, it shoots away.
constexpr float BOOST_ALPHA = 0.75f;
constexpr float BOOST_FACTOR = 16;
constexpr float SWIRL_STEP = PI / 6;
} // namespace

bool CBonusEmitter::InitAt(tagVBINFO* pBuffer, tagITEXINFO* pImage, const tagVEC4& vPosition)
{
    Attach(pBuffer, pImage, EMITTER_LAYER_ADD);
    vPos = vPosition;
    dwBirth = pTimer->dwTicks;
    return true;
}

bool CBonusEmitter::Update()
{
    pParticles.RemoveIf([this](tagSPARTICLE& particle) {
        Step(particle);
        return particle.cColor.w < 0;
    });

    if (SecondsSince(dwBirth) > 1)
        bEmit = false;
    for (uint32_t i = 0; bEmit && i < dwPerUpdate; ++i)
        Spawn();
    return pParticles.nCount > 0;
}

void CBonusEmitter::Step(tagSPARTICLE& particle) const
{
    particle.vPos += (particle.vVel - vAccel) * OSEnv.fFI;
    particle.cColor.w -= fFade * OSEnv.fFI;
    // From full alpha at the default fade, this begins after about 10 of the 40 reference frames
    // that a particle lasts.
    if (particle.cColor.w < BOOST_ALPHA)
        particle.vVel += vAccel * (BOOST_FACTOR * OSEnv.fFI);
}

void CBonusEmitter::Spawn()
{
    tagSPARTICLE* pParticle = pParticles.AddNew();
    if (!pParticle)
        return;
    pParticle->vPos = vPos + TransformPoint({fSwirlRadius, 0, 0}, MatrixRotationY(fSwirlAngle));
    pParticle->vVel = vVel;
    pParticle->cColor = cColor;
    pParticle->fSize = fSize;
    // Advances with each particle, so those of one update stand apart, by 30 degrees when `fFI` is
    // 1.
    fSwirlAngle += OSEnv.fFI * SWIRL_STEP;
}
