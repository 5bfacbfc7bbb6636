/// Plays keyframed sequences, from a file or built in code. While one plays, the current camera is the sequence's.
#pragma once

#include "Common/Scene/Sequencer/SequenceTrack.h"

#include <list>

class CSequencer : CPinned
{
public:
    ~CSequencer() { Reset(true); }

    /// On failure nothing is loaded.
    bool Load(std::string_view path);
    /// Frees the tracks.
    void Clear() { pTracks.clear(); }
    /// Stops and unloads.
    void Reset(bool bClearCamera);

    void Play(float fStart);
    /// Once a frame. The update after the one that reaches the end stops.
    void Update();
    /// Gives the camera back, and ends every sound.
    void Stop();
    void SetSpeed(float fNewSpeed);

    void Evaluate(float t) const;
    static void EvaluateCameraTrack(const tagSEQTRACK& track, float t);
    static void EvaluateActorTrack(const tagSEQTRACK& track, float t);

    /// The new track has a key at time 0, and the sequence counts as loaded.
    tagSEQTRACK& AddCameraTrack();
    tagSEQTRACK& AddActorTrack(std::string_view meshPath);
    /// Keys the current camera, or the track's actor as it is, and extends the sequence to that time.
    void SetCameraKey(tagSEQTRACK& track, float t);
    void SetActorKey(tagSEQTRACK& track, float t);
    /// The key at `fTime`, if there is one.
    void DeleteCameraKey(tagSEQTRACK& track) const;
    void DeleteActorKey(tagSEQTRACK& track) const;

    /// The passes over the actors of a sequence that is playing.
    void UpdateActors(uint32_t dwFlags) const;
    void CullActors(uint32_t dwFlags) const;
    void RenderActors(uint32_t dwColor) const;
    void RenderActorsBlendedOnly(uint32_t dwColor) const;

    bool bLoaded = false;
    bool bPlaying = false;
    std::list<tagSEQTRACK> pTracks;
    float fTime = 0;
    float fEnd = 0;
    float fSpeed = 1; ///< Time for each reference frame.
    tagCAMERA camSaved;

private:
    template <typename TVisit>
    void ForEachActor(uint32_t dwSkipFlags, TVisit visit) const;
};

extern std::unique_ptr<CSequencer> pSequencer;
