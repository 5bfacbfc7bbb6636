/// The break-up of a ".m3s" actor, prepared as one flying piece for each node.
#pragma once

#include "Common/Interface/Particles/Emitter.h"
#include "Common/Interface/Particles/Particle.h"
#include "Common/Scene/Mesh/Model.h"

/// Moving and showing the pieces is up to its owner, and so is deleting it. The model outlives the actor for that.
class CActorExpl : public CEmitter
{
public:
    /// The pieces fly upward unless they fly all around. An actor of another kind gives none.
    bool InitActor(tagVBINFO* pBuffer, tagITEXINFO* pImage, CActor& actor, bool bInAllDirections) override;
    void Release() override;
    bool Update() override { return true; }
    bool Render(uint32_t&) override { return true; }

    tagVEC4 cColor = {1, 1, 1, 1};
    float fSize = 0.06f;
    bool bAllAround = false;
    CModelHandle pModel;
    tagMATRIX mWorld; ///< The actor's, like the frame, at the moment it broke.
    uint32_t dwFrame = 0;
    std::vector<tagEXPLHEAD<tagSPARTICLE>> aHeads;
    uint32_t dwParticles = 0;
    uint32_t dwBirth = 0;
};
