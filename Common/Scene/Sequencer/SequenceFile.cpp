/*
 * Turns a sequence, read from memory, into tracks of timed camera or actor keys. `ReadSequence`
 * takes the header and the head of each track, then hands the new track to the function for its
 * kind. Tracks follow one another directly, so each function must consume exactly its own bytes.
 * If any read fails, the whole sequence is dropped.
 */
#include "Common/Scene/Sequencer/SequenceFile.h"

#include "Common/Core/Files/Path.h"
#include "Common/Core/Sound/SoundManager.h"

namespace
{
constexpr size_t TRACK_HEAD_SIZE = 8;
constexpr size_t CAMERA_KEY_SIZE = 132;
constexpr size_t ACTOR_KEY_SIZE = 60;

tagCAMERA ReadCamera(CMemReader& reader)
{
    // The initialisers run from top to bottom, so their order is the file's. They take 128 bytes,
    // and the time before each key makes 132.
    return {.vEye = reader.Vec4(),
            .vTarget = reader.Vec4(),
            .vUp = reader.Vec4(),
            .vDir = reader.Vec4(),
            .fNear = reader.F32(),
            .fFar = reader.F32(),
            .fFov = reader.F32(),
            .fPitch = reader.F32(),
            .fYaw = reader.F32(),
            .fRoll = reader.F32(),
            .fSpeed = reader.F32(),
            .bFixed = reader.U32() != 0,
            .dwMode = reader.U32(),
            .fDistance = reader.F32(),
            .vTargetOffset = reader.Vec3(),
            .dwMouseMode = reader.U32(),
            .fOrbit = reader.F32(),
            .fDistScale = reader.F32()};
}

tagSEQPOSE ReadPose(CMemReader& reader)
{
    // 56 bytes, or 60 with the key's time.
    return {reader.Vec4(), reader.Vec4(), reader.F32(), reader.Vec3(), reader.F32(), reader.U32()};
}

/// The path names a sound, nothing at all, or a mesh, as the flags say.
std::unique_ptr<CActor> CreateActor(const CPath& szPath, const tagSEQPOSE& pose)
{
    auto pActor = std::make_unique<CActor>();
    // `SetMesh` must not see a path that names a sound or nothing; the actor then only keeps it as
    // its name.
    if (pose.dwFlags & (ACTF_SOUND | ACTF_NO_MESH))
        pActor->szName = szPath;
    else
        pActor->SetMesh(szPath);
    if (pose.dwFlags & ACTF_SOUND)
        pActor->pSoundInfo = pSound->LoadSound(szPath);
    pose.ApplyTo(*pActor);
    return pActor;
}

void ReadCameraTrack(CMemReader& reader, uint32_t dwKeys, tagSEQTRACK& track)
{
    track.snapshot = ReadCamera(reader);
    // The count is checked against the bytes that are left before the loop, so a damaged one
    // cannot make the keys grow without end.
    if (reader.Require(dwKeys, CAMERA_KEY_SIZE))
        while (track.cameraKeys.size() < dwKeys)
            track.cameraKeys.push_back({reader.F32(), ReadCamera(reader)});
}

void ReadActorTrack(CMemReader& reader, uint32_t dwKeys, tagSEQTRACK& track)
{
    const CPath szPath = JoinPath(reader.Text<MAX_PATH>());
    const tagSEQPOSE pose = ReadPose(reader);
    if (!reader.Require(dwKeys, ACTOR_KEY_SIZE))
        return;
    while (track.actorKeys.size() < dwKeys)
        track.actorKeys.push_back({reader.F32(), ReadPose(reader)});
    // Created last, so that a file too short for its keys loads no mesh or sound for this track.
    track.pActor = CreateActor(szPath, pose);
}
} // namespace

std::optional<tagSEQUENCE> ReadSequence(CMemReader& reader)
{
    reader.Skip(4);
    const uint32_t dwTracks = reader.U32();
    tagSEQUENCE sequence = {.fEnd = reader.F32(), .fSpeed = reader.F32()};
    // Each remaining track needs at least its head: with 3 to go, 24 bytes must be left.
    for (uint32_t i = 0; reader.Require(dwTracks - i, TRACK_HEAD_SIZE) && i < dwTracks; ++i)
    {
        const uint32_t dwKind = reader.U32();
        const uint32_t dwKeys = reader.U32();
        if (dwKind == SEQTRACK_CAMERA)
            ReadCameraTrack(reader, dwKeys, sequence.tracks.emplace_back(tagSEQTRACK{dwKind}));
        else if (dwKind == SEQTRACK_ACTOR)
            ReadActorTrack(reader, dwKeys, sequence.tracks.emplace_back(tagSEQTRACK{dwKind}));
    }
    return reader.Failed() ? std::nullopt : std::optional(std::move(sequence));
}
