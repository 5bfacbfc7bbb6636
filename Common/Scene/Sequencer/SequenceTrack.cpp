/*
 * Copies the keyed state of an actor into a pose and back; both ways cover the same fields, so a
 * new field needs both.
 */
#include "Common/Scene/Sequencer/SequenceTrack.h"

tagSEQPOSE tagSEQPOSE::Of(const CActor& actor)
{
    return {actor.vPos,  actor.vRot,   actor.fScale, {actor.fScaleX, actor.fScaleY, actor.fScaleZ},
            actor.fTime, actor.dwFlags};
}

void tagSEQPOSE::ApplyTo(CActor& actor) const
{
    actor.vPos = vPos;
    actor.vRot = vRot;
    actor.fScale = fScale;
    actor.fScaleX = vScale.x;
    actor.fScaleY = vScale.y;
    actor.fScaleZ = vScale.z;
    actor.fTime = fAnimationTime;
    actor.dwFlags = dwFlags;
}
