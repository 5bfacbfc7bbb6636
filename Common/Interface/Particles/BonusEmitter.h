/// A swirl that rises around a point for a second.
#pragma once

#include "Common/Interface/Particles/Emitter.h"
#include "Common/Interface/Particles/Particle.h"

/// It only moves its particles; showing them is up to its owner.
class CBonusEmitter : public CEmitter
{
public:
    bool InitAt(tagVBINFO* pBuffer, tagITEXINFO* pImage, const tagVEC4& vPosition) override;
    void Release() override { pParticles.RemoveAll(); }
    bool Update() override;
    bool Render(uint32_t&) override { return true; }

    tagVEC4 vPos;
    tagVEC4 vVel = {0, 0.01f, 0, 1};
    tagVEC4 vAccel = {0, 0.001f, 0, 1};
    tagVEC4 cColor = {1, 1, 1, 1};
    float fSize = 0.03f;
    float fFade = 0.025f; ///< Alpha lost per reference frame.
    uint32_t dwPerUpdate = 2;
    bool bEmit = true;
    float fSwirlAngle = 0;
    float fSwirlRadius = 0.25f;
    uint32_t dwBirth = 0;
    CLL<tagSPARTICLE> pParticles;

private:
    void Step(tagSPARTICLE& particle) const;
    void Spawn();
};
