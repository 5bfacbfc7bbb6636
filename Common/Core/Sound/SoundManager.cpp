/*
 * Plays short sounds on a fixed array of channels, each tied to one OpenAL source. `LoadSound`
 * copies a WAV file into an OpenAL buffer, `Play` attaches that buffer to a free channel, and
 * `Update` gives the channel back once the sound has ended. A channel is free exactly while its
 * `pInfo` is null, and the playing counts of the sound and of the manager change together with it.
 * If the device cannot be opened, `nSources` stays 0, so no channel index is valid and the channel
 * calls fall through.
 */
#include "Common/Core/Sound/SoundManager.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Strings/Strings.h"

#include <AL/al.h>

#include <algorithm>
#include <string>

std::unique_ptr<CSoundManager> pSound;

namespace
{
constexpr std::string_view PREFERRED_DEVICE = "Generic Hardware";
constexpr float QUIETEST_GAIN = 0.001f;

// The preferred device wins if it is listed, otherwise the system's default is taken. OpenAL
// returns the list as strings laid end to end, each with its own terminator, and an empty string
// closes it; hence the step of length plus one.
std::string ChooseDevice()
{
    const char* szDefault = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
    std::string chosen = szDefault ? szDefault : "";

    Log(LOG_NORMAL, "OpenAL devices:");
    for (const char* szName = alcGetString(nullptr, ALC_DEVICE_SPECIFIER); szName && *szName;
         szName += std::string_view(szName).size() + 1)
    {
        Log(LOG_NORMAL, "\t%s", szName);
        if (szName == PREFERRED_DEVICE)
            chosen = szName;
    }
    Log(LOG_NORMAL, "Selected %s", chosen.c_str());
    return chosen;
}

void LogLibraryString(const char* szLabel, ALenum which)
{
    if (const char* szValue = alGetString(which))
        Log(LOG_NORMAL, "%s: %s", szLabel, szValue);
}

/// A path with backslashes alone comes from an artist's machine; its file lies with our sounds.
CPath SoundPathOf(std::string_view path)
{
    return Contains(path, "\\") && !Contains(path, "/") ? JoinPath("Data/Sounds/", FileNameOf(path)) : JoinPath(path);
}

uint32_t CreateBuffer(const tagWAVDATA& wav)
{
    const bool bStereo = wav.pFmt.nChannels != 1;
    const bool bWide = wav.pFmt.wBitsPerSample == 16;
    // Bytes for one sample on all channels: 4 for 16-bit stereo, 1 for 8-bit mono.
    const uint32_t dwFrameSize = (bStereo ? 2 : 1) * (bWide ? 2 : 1);

    ALuint dwBuffer = 0;
    alGenBuffers(1, &dwBuffer);
    // The four format constants are consecutive (mono 8, mono 16, stereo 8, stereo 16), so 16-bit
    // stereo is the first plus 3. The size is rounded down to whole frames, as OpenAL refuses a
    // partial one: 1003 bytes of 16-bit stereo become 1000.
    alBufferData(dwBuffer, AL_FORMAT_MONO8 + 2 * bStereo + bWide, wav.pData.Data(),
                 static_cast<ALsizei>(wav.dwDataSize / dwFrameSize * dwFrameSize),
                 static_cast<ALsizei>(wav.pFmt.nSamplesPerSec));
    return dwBuffer;
}

void DestroySound(tagSOUNDINFO* pInfo)
{
    // A sound that outlives the manager finds no current context, and then just its memory is left
    // to free.
    if (alcGetCurrentContext())
        alDeleteBuffers(1, &pInfo->dwBuffer);
    delete pInfo;
}

// Stops the source and detaches its buffer, since OpenAL will not delete a buffer that is still
// attached. `pInfo` and the counts stay, so the channel remains taken until `Stop`.
void Silence(tagSNDCHANNEL& channel)
{
    channel.dwFlags &= ~SNDF_PLAYING;
    alSourcei(channel.dwSource, AL_LOOPING, AL_FALSE);
    alSourceStop(channel.dwSource);
    alSourcei(channel.dwSource, AL_BUFFER, 0);
}

bool HasEnded(const tagSNDCHANNEL& channel)
{
    // A looping sound does not end by itself, and a channel that `Silence` has already dealt with
    // no longer counts as playing.
    if ((channel.dwFlags & (SNDF_PLAYING | SNDF_LOOPING)) != SNDF_PLAYING)
        return false;
    ALint iState = AL_STOPPED;
    alGetSourcei(channel.dwSource, AL_SOURCE_STATE, &iState);
    return iState == AL_STOPPED || channel.pInfo->fDuration <= GetTimeSeconds() - channel.fStart;
}
} // namespace

void ReleaseSound(tagSOUNDINFO* pInfo)
{
    if (pSound)
        pSound->FreeSound(pInfo);
    else if (pInfo)
        DestroySound(pInfo);
}

CSoundManager::CSoundManager()
{
    // `LoadSound` checks `bOk`, so this must be set before the sounds below are loaded.
    bOk = OpenDevice();
    if (!bOk)
        return;
    LogLibraryString("AL_VENDOR", AL_VENDOR);
    LogLibraryString("AL_RENDERER", AL_RENDERER);
    LogLibraryString("AL_VERSION", AL_VERSION);
    CreateSources();
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);

    pClick = LoadSound("Data/Res/Sfx/Click.wav");
    pOK = LoadSound("Data/Res/Sfx/OK.wav");
    pError = LoadSound("Data/Res/Sfx/Error.wav");
}

CSoundManager::~CSoundManager()
{
    StopAll();
    // Released from their handles and freed here, while the sources still exist. Left to the
    // handles, they would be freed after this body, through `ReleaseSound` and the global pointer.
    for (CSoundHandle* pHandle : {&pError, &pOK, &pClick})
        FreeSound(pHandle->release());
    for (int32_t i = 0; i < nSources; ++i)
        alDeleteSources(1, &Channels[i].dwSource);
}

CSoundHandle CSoundManager::LoadSound(std::string_view path) const
{
    const CPath szPath = SoundPathOf(path);
    const CWavHandle pWav = bOk ? LoadWav(szPath) : nullptr;
    if (!pWav)
        return nullptr;
    if (pWav->pFmt.wBitsPerSample > 16)
        Log(LOG_NORMAL, "%s uses more than 16 bits per sample!", szPath.CStr());

    // 88200 bytes at 44100 bytes a second last 2 seconds. `LoadWav` refuses a byte rate of 0, so
    // the divisor is never zero.
    const float fDuration = static_cast<float>(pWav->dwDataSize) / static_cast<float>(pWav->pFmt.nAvgBytesPerSec);
    return CSoundHandle(new tagSOUNDINFO{pWav->pFmt, 0, CreateBuffer(*pWav), fDuration});
}

void CSoundManager::FreeSound(tagSOUNDINFO* pInfo)
{
    if (!pInfo)
        return;
    for (int32_t i = 0; i < nSources; ++i)
    {
        if (Channels[i].pInfo == pInfo)
        {
            // `Stop` ignores a held channel, and the buffer must be off every source before it is
            // deleted.
            Unhold(i);
            Stop(i);
        }
    }
    DestroySound(pInfo);
}

int32_t CSoundManager::Play(tagSOUNDINFO* pInfo, uint32_t dwFlags)
{
    // With no free entry the index is `MAX_SOUND_CHANNELS`; with 12 sources all busy it is 12.
    // `IsChannel` refuses both.
    const auto iChannel =
        static_cast<int32_t>(std::ranges::find(Channels, nullptr, &tagSNDCHANNEL::pInfo) - Channels.begin());
    if (!pInfo || !IsChannel(iChannel) || (!(dwCaps & SNDCAPS_OVERLAP) && pInfo->nPlaying > 0))
        return NO_CHANNEL;

    const bool bLoop = dwFlags & SNDF_LOOP;
    tagSNDCHANNEL& channel = Channels[iChannel];
    // `SNDF_LOOPING` is what `HasEnded` tests. The plain assignment also drops whatever flags the
    // channel had before.
    channel.dwFlags = dwFlags | SNDF_IN_USE | SNDF_PLAYING | (bLoop ? SNDF_LOOPING : 0);
    channel.pInfo = pInfo;
    channel.fGain = channel.fPitch = 1.0f;
    channel.fStart = GetTimeSeconds();
    ++pInfo->nPlaying;
    ++nPlaying;

    // The source still has the settings of the sound before.
    alSourcef(channel.dwSource, AL_GAIN, channel.fGain);
    // Set directly, because `SetPitch` would see that `fPitch` is already 1 and skip the source.
    alSourcef(channel.dwSource, AL_PITCH, channel.fPitch);
    // Needs `pInfo` to be set already, as `SetPosition` ignores a free channel.
    SetPosition(iChannel, {}, false);
    alSourcei(channel.dwSource, AL_BUFFER, static_cast<ALint>(pInfo->dwBuffer));
    alSourcei(channel.dwSource, AL_LOOPING, bLoop);
    alSourcePlay(channel.dwSource);
    return iChannel;
}

void CSoundManager::Stop(int32_t iChannel)
{
    if (!IsInUse(iChannel) || (Channels[iChannel].dwFlags & SNDF_HELD))
        return;
    tagSNDCHANNEL& channel = Channels[iChannel];
    Silence(channel);
    // The counts go down while `pInfo` is still known. Clearing it afterwards makes a second
    // `Stop` do nothing, so nothing is counted twice.
    --channel.pInfo->nPlaying;
    --nPlaying;
    channel.dwFlags = 0;
    channel.pInfo = nullptr;
}

void CSoundManager::StopAll()
{
    for (int32_t i = 0; i < nSources; ++i)
        Stop(i);
}

void CSoundManager::Hold(int32_t iChannel)
{
    if (IsChannel(iChannel))
        Channels[iChannel].dwFlags |= SNDF_HELD;
}

// Does not free the channel. If the sound ended while held, the channel stays taken until it is
// stopped or its sound is freed.
void CSoundManager::Unhold(int32_t iChannel)
{
    if (IsChannel(iChannel))
        Channels[iChannel].dwFlags &= ~SNDF_HELD;
}

void CSoundManager::SetPosition(int32_t iChannel, const tagVEC3& vPosition, bool bRelative)
{
    if (!IsInUse(iChannel))
        return;
    tagSNDCHANNEL& channel = Channels[iChannel];
    channel.bRelative = bRelative;
    // A relative sound sits exactly at the listener; the position passed in is ignored.
    channel.vPos = bRelative ? tagVEC3() : vPosition;
    alSourcei(channel.dwSource, AL_SOURCE_RELATIVE, bRelative);
    alSource3f(channel.dwSource, AL_POSITION, channel.vPos.x, channel.vPos.y, channel.vPos.z);
}

void CSoundManager::SetGain(int32_t iChannel, float fGain)
{
    if (!IsChannel(iChannel) || !(dwCaps & SNDCAPS_GAIN))
        return;
    Channels[iChannel].fGain = fGain;
    // The channel keeps the gain as given, but the source gets 0 below the threshold: 0.0005 is
    // stored and played as silence.
    if (IsInUse(iChannel))
        alSourcef(Channels[iChannel].dwSource, AL_GAIN, fGain < QUIETEST_GAIN ? 0 : fGain);
}

void CSoundManager::SetPitch(int32_t iChannel, float fPitch)
{
    if (!IsChannel(iChannel) || !(dwCaps & SNDCAPS_PITCH) || Channels[iChannel].fPitch == fPitch)
        return;
    Channels[iChannel].fPitch = fPitch;
    if (IsInUse(iChannel))
        alSourcef(Channels[iChannel].dwSource, AL_PITCH, fPitch);
}

bool CSoundManager::IsPlaying(int32_t iChannel) const
{
    return IsChannel(iChannel) && (Channels[iChannel].dwFlags & SNDF_PLAYING);
}

void CSoundManager::SetMasterVolume(float fGain)
{
    // Kept without a device as well, so that the player's setting survives a silent run.
    fMasterGain = fGain;
    // Sends the new volume to the listener, which also ends any muting.
    Mute(false);
}

void CSoundManager::Mute(bool bOn) const
{
    if (bOk)
        alListenerf(AL_GAIN, bOn ? 0 : fMasterGain);
}

void CSoundManager::Update()
{
    if (!bOk)
        return;
    const auto& [vPos, vForward] = *pListener;
    // OpenAL takes the forward vector and then the up vector in one array. The default forward of
    // (0, 0, 1) is passed as (0, 0, -1).
    const std::array<float, 6> atAndUp = {-vForward.x, vForward.y, -vForward.z, 0, 1, 0};
    alListener3f(AL_POSITION, vPos.x, vPos.y, vPos.z);
    alListenerfv(AL_ORIENTATION, atAndUp.data());

    for (int32_t i = 0; i < nSources && nPlaying > 0; ++i)
    {
        if (HasEnded(Channels[i]))
        {
            // For a held channel `Stop` does nothing, so this alone ends the sound; the channel
            // and the counts stay as they are.
            Silence(Channels[i]);
            Stop(i);
        }
    }
}

// The context must not be current when it is destroyed. `pContext` is declared after `pDevice`, so
// it goes before the device is closed.
void CSoundManager::DestroyContext(ALCcontext* pCreated)
{
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(pCreated);
}

bool CSoundManager::OpenDevice()
{
    pDevice.reset(alcOpenDevice(ChooseDevice().c_str()));
    if (pDevice)
        pContext.reset(alcCreateContext(pDevice.get(), nullptr));
    return pContext && alcMakeContextCurrent(pContext.get());
}

void CSoundManager::CreateSources()
{
    // Clears any earlier error, which would otherwise be taken for a failure of the first source.
    alGetError();
    for (tagSNDCHANNEL& channel : Channels)
    {
        alGenSources(1, &channel.dwSource);
        // Stopping at the first refusal keeps the usable channels at 0 to `nSources` - 1, the
        // range `IsChannel` accepts.
        if (alGetError() != AL_NO_ERROR)
            break;
        ++nSources;
    }
    Log(LOG_NORMAL, "%d channels", nSources);
}
