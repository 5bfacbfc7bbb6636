/*
 * Ties each sound handle to its file name in one table, so that loading and freeing walk the same
 * entries, and passes the music calls to the first player in `pMusic`, which must exist before any
 * of them is made.
 */
#include "Game/Setup/Audio.h"

#include "Common/Core/Media/WMFile.h"

namespace
{
constexpr std::pair<CSoundHandle*, const char*> aSounds[] = {
    {&sndBad, "Bad"},     {&sndClick, "Click"},   {&sndHint, "Hint"},
    {&sndPause, "Pause"}, {&sndSelect, "Select"}, {&sndRain, "Rain"},
};

CWMFile& MusicPlayer()
{
    return *pMusic.front();
}
} // namespace

void LoadSounds()
{
    for (const auto& [pHandle, szName] : aSounds)
        *pHandle = pSound->LoadSound(CPath::Formatted("Data/Res/Sfx/%s.wav", szName));
}

void FreeSounds()
{
    // Everything is silenced before the handles let go of their sounds.
    pSound->StopAll();
    for (const auto& sound : aSounds)
        sound.first->reset();
}

void PlayTune(std::string_view name)
{
    MusicPlayer().PlayMusic(name, true);
}

float GetSoundVolume()
{
    return pSound->fMasterGain;
}

void SetSoundVolume(float fVolume)
{
    pSound->SetMasterVolume(fVolume);
}

float GetMusicVolume()
{
    return MusicPlayer().fVolume;
}

void SetMusicVolume(float fVolume)
{
    MusicPlayer().SetVolume(fVolume);
}
