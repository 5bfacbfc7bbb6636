/*
 * Runs a fountain whose settings may change while it plays. `Update` first moves and ages the
 * living particles and removes the faded ones, then `Emit` adds new ones according to the rate.
 * `Render` streams them as camera-facing quads, which `BuildQuad` shifts in screen mode.
 */
#include "Common/Interface/Particles/SingleEmitter.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Color.h"
#include "Common/Core/Maths/Curves.h"
#include "Common/Core/Maths/Random.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Render/Draw/View2D.h"

namespace
{
constexpr float MIN_VISIBLE_ALPHA = 1.0f / 32;

float RandomWithin(float fSpan)
{
    return (RandFloat() - 0.5f) * fSpan;
}
} // namespace

bool CSingleEmitter::InitBuffer(tagVBINFO* pBuffer, tagITEXINFO* pImage)
{
    Attach(pBuffer, pImage, EMITTER_LAYER_ADD);
    return true;
}

bool CSingleEmitter::Update()
{
    if (!bFrozen)
    {
        // One pass both steps and tests, so a particle is judged by its new age and alpha.
        pParticles.RemoveIf([this](tagSPARTICLE& particle) {
            Step(particle);
            return HasFaded(particle);
        });
    }
    // Emission follows the stepping, so newborn particles stay where they were born until the next
    // frame. It goes on even while the others are frozen.
    if (bEmit)
        Emit();
    return pParticles.nCount > 0;
}

void CSingleEmitter::Step(tagSPARTICLE& particle) const
{
    particle.vPos += particle.vVel * OSEnv.fFI;
    particle.vVel += vAccel * OSEnv.fFI;
    particle.fAge += fAgeRate * OSEnv.fFI;
    particle.cColor.w = RemapClamped(PopInCurve(particle.fAge, fCurve), 0, 1, cColorA.w, cColorB.w);
}

bool CSingleEmitter::HasFaded(const tagSPARTICLE& particle) const
{
    // Newborn particles are as faint as dying ones, so the age must be past the peak as well. With
    // a curve of 2 and an age rate of 0.1, the peak comes at 0.5, after five reference frames.
    return particle.fAge > 1 / fCurve && particle.cColor.w < MIN_VISIBLE_ALPHA;
}

void CSingleEmitter::Emit()
{
    // The fraction carries over between frames. At a rate of 0.25 and a step of 1, the first frame
    // spawns one and leaves -0.75; the sum is above zero again four frames later.
    fSpawnAcc += fRate * OSEnv.fFI;
    while (fSpawnAcc > 0 && Spawn())
        fSpawnAcc -= 1;

    // What found no room is not owed, and a rate that was no number does not outlast its frame.
    if (fSpawnAcc > 0 || !std::isfinite(fSpawnAcc))
        fSpawnAcc = 0;
}

bool CSingleEmitter::Spawn()
{
    // A full list and a failed allocation end alike, and false stops the loop in `Emit`.
    tagSPARTICLE* pParticle = pParticles.nCount < MAX_PARTICLES ? pParticles.AddNew() : nullptr;
    if (!pParticle)
        return false;
    pParticle->vPos = vPos + tagVEC3{RandomWithin(vSpread.x), RandomWithin(vSpread.y), RandomWithin(vSpread.z)};
    pParticle->vVel = vVel;
    // The alpha starts at 0 and is first worked out by `Step` in the next frame.
    pParticle->cColor = ToVec4(Vec3Lerp(cColorA, cColorB, RandFloat()), 0);
    pParticle->fSize = fSize;
    return true;
}

bool CSingleEmitter::Render(uint32_t& dwQuadCursor)
{
    CQuadStream stream(*pVB, pTexture, dwQuadCursor, pParticles.nCount);
    for (const tagSPARTICLE& particle : pParticles)
        AddParticle(stream, particle.vPos, {particle.fSize / 2, particle.fSize / 2}, PackColor(particle.cColor));
    return true;
}

void CSingleEmitter::BuildQuad(CQuad quad, const tagVEC3& vCenter, const tagVEC3& vRight, const tagVEC3& vUp,
                               uint32_t dwQuadColor) const
{
    CEmitter::BuildQuad(quad, vCenter, vRight, vUp, dwQuadColor);
    // The shift works on corners that are already filled, so the base call comes first.
    if (dwMode == EMITTER_MODE_SCREEN)
        HangQuadFrom(quad, {0, Get2DViewRect().top});
}
