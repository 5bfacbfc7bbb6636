/*
 * Keeps the fade in `rsCurrent`: starting one sets the phase and the level, and taking up its end
 * puts the phase back to FADE_NONE, so that an end is reported once.
 */
#include "Game/States/Fade.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Render/Device/RenderState.h"
#include "Game/Setup/Audio.h"

namespace
{
bool TakePhase(uint32_t dwPhase)
{
    if (rsCurrent.dwFade != dwPhase)
        return false;
    rsCurrent.dwFade = FADE_NONE;
    return true;
}
} // namespace

void StartFadeIn()
{
    rsCurrent.dwFade = FADE_IN;
    rsCurrent.fFade = 0;
}

void StartFadeOut()
{
    rsCurrent.dwFade = FADE_OUT;
    rsCurrent.fFade = 1;
}

void FadeOutTo(uint32_t dwState)
{
    OSEnv.dwNextState = dwState;
    StartFadeOut();
}

void LeaveOnRequest()
{
    pSound->Play(sndSelect);
    StartFadeOut();
}

bool TakeFadeInDone()
{
    return TakePhase(FADE_IN_DONE);
}

bool TakeFadeOutDone()
{
    return TakePhase(FADE_OUT_DONE);
}

bool IsFadeIdle()
{
    // This uses up the end of a fade-in, so a state that acts on that end must call
    // `TakeFadeInDone` first.
    return rsCurrent.dwFade == FADE_NONE || TakeFadeInDone();
}

float GetFadeStep()
{
    return rsCurrent.fFadeStep * OSEnv.fFI;
}
