/// The fountain: a steady stream of glowing particles that its owner tunes through the fields.
#pragma once

#include "Common/Interface/Particles/Emitter.h"
#include "Common/Interface/Particles/Particle.h"

/// In screen mode, positions count from the top-left corner of the current 2D view, with y growing downward.
/// Speeds and rates are per reference frame.
class CSingleEmitter : public CEmitter
{
public:
    /// Far more than any effect needs; it keeps a mistuned rate from hanging the frame.
    static constexpr int32_t MAX_PARTICLES = 16384;

    bool InitBuffer(tagVBINFO* pBuffer, tagITEXINFO* pImage) override;
    void Release() override { pParticles.RemoveAll(); }
    /// False while there are no particles.
    bool Update() override;
    bool Render(uint32_t& dwQuadCursor) override;
    void BuildQuad(CQuad quad, const tagVEC3& vCenter, const tagVEC3& vRight, const tagVEC3& vUp,
                   uint32_t dwQuadColor) const override;

    /// Spawns one frame's particles. `Update` does so while `bEmit` is set; an owner may do it by hand instead.
    void Emit();

    tagVEC4 vPos = {0, 0, 0, 1};
    tagVEC4 vVel = {0, 1, 0, 1};
    tagVEC4 vAccel = {0, 0, 0, 1};
    tagVEC4 vSpread = {0.25f, 0.25f, 0.25f, 1}; ///< The size of the box around `vPos` in which particles are born.
    /// A particle is born with a colour between these two. Its alpha rises from A's to B's and falls back.
    tagVEC4 cColorA = {1, 1, 1, 0};
    tagVEC4 cColorB = {1, 1, 1, 1};
    float fSize = 1;
    float fAgeRate = 0.1f;
    float fCurve = 2; ///< The alpha peaks at the age of 1 / `fCurve`.
    float fRate = 1;
    float fSpawnAcc = 0;
    bool bEmit = true;
    bool bFrozen = false; ///< Particles neither move, age nor die.
    CLL<tagSPARTICLE> pParticles;

private:
    void Step(tagSPARTICLE& particle) const;
    bool HasFaded(const tagSPARTICLE& particle) const;
    bool Spawn();
};
