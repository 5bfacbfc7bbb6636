/*
 * Takes from an actor what its break-up needs: a reference to the model, the matrix and frame of
 * that moment, and a start and random direction for each node.
 */
#include "Common/Interface/Particles/ActorExpl.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Scene/Actor/Actor.h"
#include "Common/Scene/Mesh/RigidModels.h"

bool CActorExpl::InitActor(tagVBINFO* pBuffer, tagITEXINFO* pImage, CActor& actor, bool bInAllDirections)
{
    Attach(pBuffer, pImage, EMITTER_LAYER_ADD);
    bAllAround = bInAllDirections;
    tagM3SMODEL* pPieces = actor.GetModel<tagM3SMODEL>();
    if (!pPieces)
        return true;

    pModel = AddRefModel(pPieces);
    mWorld = actor.mWorld;
    dwFrame = pPieces->FrameAt(actor.fTime);
    dwBirth = pTimer->dwTicks;
    aHeads = std::vector<tagEXPLHEAD<tagSPARTICLE>>(pPieces->aNodes.size());
    for (size_t i = 0; i < aHeads.size(); ++i)
    {
        // Pivots are stored as the model has them, without `mWorld` applied, so the two belong
        // together when a piece is placed.
        aHeads[i].vPos = ToVec4(pPieces->aNodes[i].vPivot);
        aHeads[i].vDir = ToVec4(RandomDirection(bAllAround ? SPRAY_ALL_AROUND : SPRAY_UPWARD));
        aHeads[i].vGravity = {0, -0.1f, 0, 1};
    }
    return true;
}

void CActorExpl::Release()
{
    aHeads.clear();
    dwParticles = 0;
    pModel.reset();
}
