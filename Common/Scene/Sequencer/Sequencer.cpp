/*
 * Plays tracks of camera and actor keys against one clock, fTime. Load or the Add methods fill the
 * track list and mark the sequence as loaded, which Play, SetSpeed and Reset require. Play saves
 * the current camera; Update then moves the clock on and evaluates the tracks, which write
 * straight into the current camera and their actors. Stop puts the saved camera back. The passes
 * over the actors do nothing unless a sequence is playing.
 */
#include "Common/Scene/Sequencer/Sequencer.h"

#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/XFile.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Core/Sound/SoundManager.h"
#include "Common/Scene/Sequencer/SequenceFile.h"

#include <algorithm>

std::unique_ptr<CSequencer> pSequencer;

namespace
{
constexpr uint32_t UNSEEN_ACTORS = ACTF_SOUND | ACTF_NO_MESH;

/// A key that holds as it is, or the share of the way from it to the next.
template <typename TKey>
struct tagKEYSPAN
{
    const TKey* pFrom = nullptr;
    const TKey* pTo = nullptr;
    float fShare = 0;
};

// The first key at or after t, or the end. Look-up and insertion both use it, and both need the
// keys sorted by time.
template <typename TKeys>
auto FirstKeyFrom(TKeys& keys, float t)
{
    return std::ranges::find_if(keys, [&](const auto& key) { return key.fTime >= t; });
}

/// No key before the first or after the last. Keys at most a frame apart are a cut, with nothing in between.
template <typename TKey>
tagKEYSPAN<TKey> FindKeys(const std::vector<TKey>& keys, float t)
{
    const auto next = FirstKeyFrom(keys, t);
    if (next != keys.end() && next->fTime == t)
        return {&*next};
    if (next == keys.end() || next == keys.begin())
        return {};

    const TKey& previous = next[-1];
    const float fGap = next->fTime - previous.fTime;
    // For keys at 10 and 11, a t of 10.25 gives the first and 10.5 the second.
    if (fGap <= 1)
        return {t - previous.fTime < 0.5f ? &previous : &*next};
    // For keys at 10 and 20, a t of 12.5 gives a share of 0.25.
    return {&previous, &*next, (t - previous.fTime) / fGap};
}

// Replaces a key of exactly the same time, else inserts before the first later one, so the order
// by time holds.
template <typename TKey>
void SetKey(std::vector<TKey>& keys, const TKey& key)
{
    const auto place = FirstKeyFrom(keys, key.fTime);
    if (place != keys.end() && place->fTime == key.fTime)
        *place = key;
    else
        keys.insert(place, key);
}

void BlendCamera(tagCAMERA& camera, const tagCAMERA& from, const tagCAMERA& to, float fShare)
{
    for (const auto pVector : {&tagCAMERA::vEye, &tagCAMERA::vTarget, &tagCAMERA::vUp})
        SetXYZ(camera.*pVector, Vec3Lerp(from.*pVector, to.*pVector, fShare));
    for (const auto pValue : {&tagCAMERA::fNear, &tagCAMERA::fFar, &tagCAMERA::fFov, &tagCAMERA::fRoll})
        camera.*pValue = LerpF(from.*pValue, to.*pValue, fShare);
}

/// An animation that starts over at the next key holds still until then, rather than running backward.
tagSEQPOSE BlendPose(tagSEQPOSE pose, const tagSEQPOSE& to, float fShare)
{
    SetXYZ(pose.vPos, Vec3Lerp(pose.vPos, to.vPos, fShare));
    // Angles are blended as plain numbers, so a turn from 6 to 0.5 radians goes back through 3.25
    // rather than on past a full turn.
    SetXYZ(pose.vRot, Vec3Lerp(pose.vRot, to.vRot, fShare));
    pose.fScale = LerpF(pose.fScale, to.fScale, fShare);
    pose.vScale = Vec3Lerp(pose.vScale, to.vScale, fShare);
    // From 30 to 0 the larger is 30, so the time stays at 30; from 30 to 50 it advances as usual.
    // The flags are not blended and hold from the earlier key.
    pose.fAnimationTime = LerpF(pose.fAnimationTime, std::max(pose.fAnimationTime, to.fAnimationTime), fShare);
    return pose;
}

/// A sound starts at its track's second key, once, and is heard at the listener.
void EvaluateSound(const tagSEQTRACK& track, float t)
{
    CActor& actor = *track.pActor;
    // Time 0 forgets the channel, so a replay from the start can sound again.
    if (t == 0)
        actor.nChannel = NO_CHANNEL;
    if (t == 0 || track.actorKeys.size() < 2 || t < track.actorKeys[1].fTime)
        return;
    // The channel number stays after the sound has ended, which keeps it from starting a second
    // time.
    if (actor.nChannel == NO_CHANNEL)
        actor.nChannel = pSound->Play(actor.pSoundInfo);
    if (pSound->IsPlaying(actor.nChannel) && pSound->Channels[actor.nChannel].pInfo == actor.pSoundInfo.get())
        pSound->SetPosition(actor.nChannel, {}, true);
}
} // namespace

bool CSequencer::Load(std::string_view path)
{
    Reset(true);
    if (!FileExists(path))
        return false;
    CMemReader reader(pXFile->ReadAll(path));
    std::optional<tagSEQUENCE> sequence = ReadSequence(reader);
    if (!sequence)
    {
        Log(LOG_NORMAL, "Could NOT load sequence %s!", CPath(path).CStr());
        return false;
    }

    pTracks = std::move(sequence->tracks);
    fEnd = sequence->fEnd;
    fSpeed = sequence->fSpeed;
    for (const tagSEQTRACK& track : pTracks)
    {
        if (!track.pActor)
            continue;
        track.pActor->nChannel = NO_CHANNEL;
        EvaluateActorTrack(track, 0);
    }
    return bLoaded = true;
}

void CSequencer::Reset(bool bClearCamera)
{
    if (!bLoaded)
        return;
    // Stop comes before the saved camera is cleared, since it copies that camera back.
    Stop();
    Clear();
    fTime = fEnd = 0;
    fSpeed = 1;
    if (bClearCamera)
        camSaved = {};
    bLoaded = false;
    ResetFrameTimer();
}

void CSequencer::Play(float fStart)
{
    if (!bLoaded)
        return;
    // Starting over must not take the sequence's own camera for the one to give back.
    if (!std::exchange(bPlaying, true))
        camSaved = *pCurCamera;
    fTime = fStart;
    Evaluate(fTime);
}

void CSequencer::Update()
{
    if (!bPlaying)
        return;
    if (!(fEnd > fTime))
        return Stop();
    // The cap makes the end itself get evaluated: with an end of 100, a step from 99.5 to 100.5
    // shows 100, and the next update stops.
    fTime = std::min(fTime + fSpeed * OSEnv.fFI, fEnd);
    Evaluate(fTime);
}

void CSequencer::Stop()
{
    if (!std::exchange(bPlaying, false))
        return;
    *pCurCamera = camSaved;
    pCameraMgr->Apply();
    pCameraMgr->bSnap = true;
    pSound->StopAll();
    pSound->Update();
}

void CSequencer::SetSpeed(float fNewSpeed)
{
    if (bLoaded)
        fSpeed = fNewSpeed;
}

void CSequencer::Evaluate(float t) const
{
    for (const tagSEQTRACK& track : pTracks)
        (track.dwKind == SEQTRACK_CAMERA ? EvaluateCameraTrack : EvaluateActorTrack)(track, t);
}

void CSequencer::EvaluateCameraTrack(const tagSEQTRACK& track, float t)
{
    const auto [pFrom, pTo, fShare] = FindKeys(track.cameraKeys, t);
    // Outside the track's keys both pointers are null and the camera keeps what it had.
    if (pTo)
        BlendCamera(*pCurCamera, pFrom->camera, pTo->camera, fShare);
    else if (pFrom)
        *pCurCamera = pFrom->camera;
    pCameraMgr->Apply();
    pSound->Update();
}

void CSequencer::EvaluateActorTrack(const tagSEQTRACK& track, float t)
{
    if (track.actorKeys.empty())
        return;
    // Past its last key the actor holds that key's pose, through the cap on the time; before its
    // first key it is left alone.
    const auto [pFrom, pTo, fShare] = FindKeys(track.actorKeys, std::min(t, track.actorKeys.back().fTime));
    if (!pFrom)
        return;
    (pTo ? BlendPose(pFrom->pose, pTo->pose, fShare) : pFrom->pose).ApplyTo(*track.pActor);
    if (track.pActor->dwFlags & ACTF_SOUND)
        EvaluateSound(track, t);
}

// The track is added first and keyed in place. A list does not move its elements, so the returned
// reference survives later additions, until the tracks are cleared or replaced.
tagSEQTRACK& CSequencer::AddCameraTrack()
{
    bLoaded = true;
    SetCameraKey(pTracks.emplace_back(tagSEQTRACK{SEQTRACK_CAMERA, *pCurCamera}), 0);
    return pTracks.back();
}

tagSEQTRACK& CSequencer::AddActorTrack(std::string_view meshPath)
{
    bLoaded = true;
    SetActorKey(
        pTracks.emplace_back(tagSEQTRACK{.dwKind = SEQTRACK_ACTOR, .pActor = std::make_unique<CActor>(meshPath)}), 0);
    return pTracks.back();
}

void CSequencer::SetCameraKey(tagSEQTRACK& track, float t)
{
    SetKey(track.cameraKeys, {t, *pCurCamera});
    // The end only grows here; deleting a key does not bring it back.
    fEnd = std::max(fEnd, t);
}

void CSequencer::SetActorKey(tagSEQTRACK& track, float t)
{
    if (!track.pActor)
        return;
    SetKey(track.actorKeys, {t, tagSEQPOSE::Of(*track.pActor)});
    fEnd = std::max(fEnd, t);
}

void CSequencer::DeleteCameraKey(tagSEQTRACK& track) const
{
    // The match is exact, so the clock must stand on the key's own time, as after a Play from it.
    std::erase_if(track.cameraKeys, [this](const tagSEQCAMKEY& key) { return key.fTime == fTime; });
}

void CSequencer::DeleteActorKey(tagSEQTRACK& track) const
{
    std::erase_if(track.actorKeys, [this](const tagSEQACTKEY& key) { return key.fTime == fTime; });
}

template <typename TVisit>
void CSequencer::ForEachActor(uint32_t dwSkipFlags, TVisit visit) const
{
    for (const tagSEQTRACK& track : pTracks)
        if (bPlaying && track.pActor && !(track.pActor->dwFlags & dwSkipFlags))
            visit(*track.pActor);
}

void CSequencer::UpdateActors(uint32_t dwFlags) const
{
    ForEachActor(0, [&](CActor& actor) { actor.Update(dwFlags | CALLF_NO_BOUNDS); });
}

void CSequencer::CullActors(uint32_t dwFlags) const
{
    ForEachActor(0, [&](CActor& actor) { actor.CullSecond(dwFlags); });
}

void CSequencer::RenderActors(uint32_t dwColor) const
{
    // Actors with either flag are still updated and culled, but not drawn.
    ForEachActor(UNSEEN_ACTORS, [&](CActor& actor) { actor.RenderPass(dwColor, 0); });
}

void CSequencer::RenderActorsBlendedOnly(uint32_t dwColor) const
{
    ForEachActor(UNSEEN_ACTORS, [&](CActor& actor) { actor.RenderBlendedOnly(dwColor, 0); });
}
