/// The game's side of the screen fade. A state starts a fade, the renderer runs it, and the state takes up its end.
#pragma once

#include <cstdint>

void StartFadeIn();
void StartFadeOut();
/// Names the state to enter once the screen is dark.
void FadeOutTo(uint32_t dwState);
/// The fade-out of a screen that the player has tapped away, with the sound that answers the tap.
void LeaveOnRequest();

/// True once, when the fade has ended.
bool TakeFadeInDone();
bool TakeFadeOutDone();

/// Whether no fade is running, so that the screen takes input.
bool IsFadeIdle();

/// How far any fade gets in this frame.
float GetFadeStep();
