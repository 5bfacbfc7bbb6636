/// Short sounds, held whole and played through OpenAL.
#pragma once

#include "Common/Core/Maths/Vector.h"
#include "Common/Core/Sound/Wav.h"

#include <AL/alc.h>

#include <array>

constexpr int32_t MAX_SOUND_CHANNELS = 16;
constexpr int32_t NO_CHANNEL = -1;

/// Bits of `CSoundManager::dwCaps`.
constexpr uint32_t SNDCAPS_OVERLAP = 0x1; ///< One sound may play on several channels at once.
constexpr uint32_t SNDCAPS_GAIN = 0x2;
constexpr uint32_t SNDCAPS_PITCH = 0x4;

/// Bits of a channel's flags; `SNDF_LOOP` is the one that callers pass.
constexpr uint32_t SNDF_PLAYING = 0x1;
constexpr uint32_t SNDF_LOOP = 0x2;
constexpr uint32_t SNDF_IN_USE = 0x10000;
constexpr uint32_t SNDF_LOOPING = 0x20000;
constexpr uint32_t SNDF_HELD = 0x40000000;

struct tagSOUNDINFO : tagWAVFORMAT
{
    int32_t nPlaying = 0;
    uint32_t dwBuffer = 0;
    float fDuration = 0; ///< In seconds.
};

/// `CSoundManager::FreeSound`, also for a sound that has outlived the manager.
void ReleaseSound(tagSOUNDINFO* pInfo);
using CSoundHandle = CHandle<tagSOUNDINFO, ReleaseSound>;

struct tagSNDCHANNEL
{
    uint32_t dwFlags = 0;
    tagSOUNDINFO* pInfo = nullptr; ///< Null while the channel is free.
    float fGain = 0;
    float fPitch = 0;
    bool bRelative = false;
    uint32_t dwSource = 0;
    double fStart = 0;
    tagVEC3 vPos;
};

struct tagLISTENER
{
    tagVEC3 vPos;
    tagVEC3 vForward = {0, 0, 1};
};

/// Without a sound device every call is accepted and does nothing; so is a call with a null sound or `NO_CHANNEL`.
class CSoundManager : CPinned
{
public:
    CSoundManager();
    ~CSoundManager();

    CSoundHandle LoadSound(std::string_view path) const;
    /// Frees the channels that still have the sound as well.
    void FreeSound(tagSOUNDINFO* pInfo);

    /// Returns the channel, or `NO_CHANNEL`.
    int32_t Play(tagSOUNDINFO* pInfo, uint32_t dwFlags = 0);
    int32_t Play(const CSoundHandle& pInfo, uint32_t dwFlags = 0) { return Play(pInfo.get(), dwFlags); }
    void Stop(int32_t iChannel);
    void StopAll();
    /// A held channel cannot be stopped, and stays its sound's after that has ended.
    void Hold(int32_t iChannel);
    void Unhold(int32_t iChannel);
    /// A relative sound stays with the listener.
    void SetPosition(int32_t iChannel, const tagVEC3& vPosition, bool bRelative);
    void SetGain(int32_t iChannel, float fGain);
    void SetPitch(int32_t iChannel, float fPitch);
    bool IsPlaying(int32_t iChannel) const;

    void SetMasterVolume(float fGain);
    void Mute(bool bOn) const;
    /// Once a frame: moves the listener and frees the channels whose sound has ended.
    void Update();

    bool bOk = false;
    uint32_t dwCaps = SNDCAPS_OVERLAP | SNDCAPS_GAIN | SNDCAPS_PITCH;
    std::unique_ptr<tagLISTENER> pListener = std::make_unique<tagLISTENER>();
    int32_t nSources = 0;
    int32_t nPlaying = 0;
    std::array<tagSNDCHANNEL, MAX_SOUND_CHANNELS> Channels;
    CSoundHandle pClick;
    CSoundHandle pOK;
    CSoundHandle pError;
    float fMasterGain = 1.0f;

private:
    static void DestroyContext(ALCcontext* pCreated);

    bool OpenDevice();
    void CreateSources();
    bool IsChannel(int32_t iChannel) const { return iChannel >= 0 && iChannel < nSources; }
    bool IsInUse(int32_t iChannel) const { return IsChannel(iChannel) && Channels[iChannel].pInfo; }

    CHandle<ALCdevice, alcCloseDevice> pDevice;
    CHandle<ALCcontext, DestroyContext> pContext;
};

extern std::unique_ptr<CSoundManager> pSound;
