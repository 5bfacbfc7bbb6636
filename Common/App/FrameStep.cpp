/// The frame step, and the pause that a loss of the focus brings.
#include "Common/App/Engine.h"
#include "Common/App/Hooks.h"
#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Input/Input.h"
#include "Common/Core/Media/WMFile.h"
#include "Common/Core/Services/Display.h"
#include "Common/Core/Services/Messages.h"
#include "Common/Core/Sound/SoundManager.h"
#include "Common/Interface/DebugMenu/DebugMenu.h"
#include "Common/Render/Device/VirtualScreen.h"
#include "Common/Scene/SceneSettings.h"
#include "Platform/Shell/Shell.h"

#include <cstdlib>

namespace
{
constexpr uint32_t BACK_QUIT_SECONDS = 3;

[[noreturn]] void QuitNow()
{
    // Clears `OSEnv.bEngineInit`, so the at-exit handler that `std::exit` runs finds no step left
    // to do.
    ShutdownEngine();
    GetAppInstance()->Exit();
    std::exit(GetAppInstance()->state.iExitCode);
}

void BeginState()
{
    OSEnv.dwStateTicks = pTimer->dwTicks;
    ResetFrameTimer();
}

void TrackState()
{
    if (OSEnv.dwState == GAME_STATE_RESUMING)
    {
        OnAppResume();
        OSEnv.dwState = OSEnv.dwPauseState;
        // Needed here too: if no frame ran during the pause, `dwPrevState` still equals the
        // restored state and the test below sees no change.
        BeginState();
    }
    if (OSEnv.dwState != OSEnv.dwPrevState)
    {
        // A state set during a frame is thus noticed when the next one begins.
        OSEnv.dwPrevState = OSEnv.dwState;
        BeginState();
    }
}

void RollStatistics()
{
    // Moves the last frame's totals aside and starts the new ones at zero, before the callbacks
    // add to them.
    OSEnv.qwMainTimeLast = std::exchange(OSEnv.qwMainTime, 0);
    OSEnv.qwFlipTimeLast = std::exchange(OSEnv.qwFlipTime, 0);
    OSEnv.qwMisc = {};
    OSEnv.dwMisc = {};
    ActorStats = {};
    OSEnv.dwAllocs = 0;
}

void RunCallbacks()
{
    const uint64_t qwStart = GetTimeMicros();
    if (OSEnv.pfnUpdate)
        OSEnv.pfnUpdate();
    // Looked up after the update, so a callback that the update sets or clears counts in this same
    // frame.
    if (OSEnv.pfnRender)
        OSEnv.pfnRender();
    OSEnv.qwMainTime += GetTimeMicros() - qwStart;
}

/// The first press warns, and a second soon after it quits.
void HandleBackKey()
{
    // Clears the press, so that it is not handled again.
    OSEnv.dwKeyBack = 0;
    // At 1000 ticks a second, a press at 5000 lets another quit up to and including 8000.
    if (pTimer->dwTicks - OSEnv.dwBackTicks <= BACK_QUIT_SECONDS * pTimer->dwTicksPerSecond)
    {
        OSEnv.bQuit = true;
        return;
    }
    OSEnv.dwBackTicks = pTimer->dwTicks;
    ShowNotice(LookupText("IDS_BACK_QUIT_GAME", true));
}

bool IsInterrupted(uint32_t dwState)
{
    // States that a pause must not store as the one to return to.
    return dwState == GAME_STATE_FOCUS_LOST || dwState == GAME_STATE_PAUSED || dwState == GAME_STATE_RESUMING ||
           dwState == GAME_STATE_DEBUG_MENU;
}

/// A player that could not be made is passed over.
void MuteAudio(bool bOn)
{
    pSound->Mute(bOn);
    for (const std::unique_ptr<CWMFile>& pPlayer : pMusic)
        if (pPlayer)
            pPlayer->Mute(bOn);
}
} // namespace

void RunFrame()
{
    // Tested at the top, so a quit asked for during a frame lets that frame finish.
    if (OSEnv.bQuit)
        QuitNow();

    // First, since it may put back the state that the rest of the frame works with.
    TrackState();
    pInput->Update();
    HandleSystemKeys();
    pSound->Update();
    EnterVirtualScreen();
    RollStatistics();
    RunCallbacks();
}

void HandleSystemKeys()
{
    // A modal screen answers Back itself, from its very first frame.
    if (OSEnv.dwKeyBack == 1 && OSEnv.bBackKey && !OSEnv.bModal)
        HandleBackKey();
    if (std::exchange(OSEnv.bToggleFullscreen, false))
        ToggleFullscreen();
    UpdateDebugMenu();
}

void OnAppPause(bool bRunFrame)
{
    // A second loss of focus changes nothing until the resume.
    if (!OSEnv.bEngineInit || OSEnv.bPaused)
        return;

    MinimizeIfFullscreen();
    OSEnv.bPaused = true;
    MuteAudio(true);
    pTimer->Pause();
    // A pause during play stores `GAME_STATE_PLAY` for `TrackState` to put back. From an
    // interrupted state, the one stored earlier stays.
    if (!IsInterrupted(OSEnv.dwState))
        OSEnv.dwPauseState = std::exchange(OSEnv.dwState, GAME_STATE_FOCUS_LOST);
    // `bPaused` is set by now, so a pause from inside this frame returns at once.
    if (bRunFrame)
        RunFrame();
}

void OnAppResume()
{
    if (!OSEnv.bEngineInit || !OSEnv.bPaused)
        return;

    MuteAudio(false);
    pTimer->Resume();
    ResetFrameTimer();
    // Hands over to `TrackState`, which restores the stored state on the next frame. When the call
    // comes from there, the state is already `GAME_STATE_RESUMING` and stays so.
    if (OSEnv.dwState == GAME_STATE_PAUSED)
        OSEnv.dwState = GAME_STATE_RESUMING;
    OSEnv.bPaused = false;
    RestoreIfFullscreen();
}
