/// The tracks of a sequence, and their keys. Times are in reference frames.
#pragma once

#include "Common/Render/Camera/Camera.h"
#include "Common/Scene/Actor/Actor.h"

#include <vector>

constexpr uint32_t SEQTRACK_CAMERA = 0;
constexpr uint32_t SEQTRACK_ACTOR = 1;

struct tagSEQCAMKEY
{
    float fTime = 0;
    tagCAMERA camera;
};

/// All that a sequence sets of an actor.
struct tagSEQPOSE
{
    static tagSEQPOSE Of(const CActor& actor);
    void ApplyTo(CActor& actor) const;

    tagVEC4 vPos = vOrigin[0];
    tagVEC4 vRot = vOrigin[0];
    float fScale = 1;
    tagVEC3 vScale = {1, 1, 1};
    float fAnimationTime = 0;
    uint32_t dwFlags = 0;
};

struct tagSEQACTKEY
{
    float fTime = 0;
    tagSEQPOSE pose;
};

/// Only the keys of its kind are used; they are sorted by time.
struct tagSEQTRACK
{
    uint32_t dwKind = SEQTRACK_CAMERA;
    tagCAMERA snapshot; ///< The camera as it was when the track was made.
    std::vector<tagSEQCAMKEY> cameraKeys;
    std::unique_ptr<CActor> pActor;
    std::vector<tagSEQACTKEY> actorKeys;
};
