/// The game's sounds and its music.
#pragma once

#include "Common/Core/Sound/SoundManager.h"

/// One that is missing is null, and silent.
inline CSoundHandle sndBad;
inline CSoundHandle sndClick;
inline CSoundHandle sndHint;
inline CSoundHandle sndPause;
inline CSoundHandle sndSelect;
inline CSoundHandle sndRain;

constexpr std::string_view TUNE_MENU = "Menu";
constexpr std::string_view TUNE_GAME = "Game";

void LoadSounds();
void FreeSounds();

/// Loops; a tune that is playing already goes on.
void PlayTune(std::string_view name);

/// From 0 to 1.
float GetSoundVolume();
void SetSoundVolume(float fVolume);
float GetMusicVolume();
void SetMusicVolume(float fVolume);
