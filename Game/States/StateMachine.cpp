/// The frame's two callbacks, and the table that gives each state its share of them.
#include "Common/App/Hooks.h"
#include "Game/Menu/HowTo.h"
#include "Game/Screen/Gestures.h"
#include "Game/Screen/Lettering.h"
#include "Game/Screen/Painting.h"
#include "Game/Setup/Assets.h"
#include "Game/Setup/Title.h"
#include "Game/States/GameState.h"
#include "Game/States/LevelStates.h"
#include "Game/States/MenuStates.h"
#include "Game/States/SplashStates.h"

namespace
{
constexpr float PAUSED_TEXT_LINES = 2.5f;

// Makes a plain change of state fit the table as an ordinary function pointer. The new state's own
// update first runs in the next frame, because `GameUpdate` looks up the table once a call.
template <uint32_t dwState>
void PassTo()
{
    OSEnv.dwState = dwState;
}

/// A title with a pause menu comes back to that.
void UpdateFocusLost()
{
    // Without a paused screen the game goes directly to `dwPauseState`. If that is play, the level
    // would run on unattended, hence the request for its pause menu.
    OSEnv.dwState = GetTitle().bPausedScreen ? GAME_STATE_PAUSED : OSEnv.dwPauseState;
    if (OSEnv.dwState == GAME_STATE_PLAY)
        PauseOnReturn();
}

void UpdatePaused()
{
    // The resuming state has no update in the table and draws the same text, so the picture does
    // not change with the tap.
    if (GetTap())
        OSEnv.dwState = GAME_STATE_RESUMING;
}

void UpdateQuit()
{
    // The main menu takes this flag back when it starts its fade out; here, with the fade over, it
    // is raised again.
    OSEnv.bQuit = true;
}

void RenderLoading()
{
    const CFontScope font(pFontDialog.get());
    PrintFooter(Translate("Loading..."));
}

void RenderPaused()
{
    PrintFooter(Translate("Paused, touch to continue..."), 0.5f, COLOR_WHITE, PAUSED_TEXT_LINES);
}

// Either function may be null: the state then does nothing in an update, or has no picture of its
// own.
struct tagSTATE
{
    uint32_t dwState;
    PFNFRAME pfnUpdate;
    PFNFRAME pfnRender;
};

// Searched by state, so the order of the rows is free, but a second row for the same state would
// never be reached. The credits and the game's end share their functions, which tell the two apart
// by `OSEnv.dwState`. The two still states draw the level without moving it.
constexpr tagSTATE aStates[] = {
    {GAME_STATE_START, PassTo<GAME_STATE_LOGOS>, nullptr},
    {GAME_STATE_LOGOS, UpdateLogos, RenderSplashScreen},
    {GAME_STATE_TITLE, UpdateTitle, RenderSplashScreen},
    {GAME_STATE_LOAD_SCREENS, UpdateLoadScreens, RenderLoading},
    {GAME_STATE_SCREENS_READY, PassTo<GAME_STATE_MAIN_MENU>, nullptr},
    {GAME_STATE_MAIN_MENU, UpdateMainMenu, RenderMainMenu},
    {GAME_STATE_CREDITS, UpdateCredits, RenderSplashScreen},
    {GAME_STATE_MAP, UpdateMap, RenderMap},
    {GAME_STATE_LOAD_LEVEL, UpdateLoadLevel, RenderLoading},
    {GAME_STATE_PLAY, UpdatePlay, RenderLevel},
    {GAME_STATE_LEVEL_WON, UpdateLevelWon, RenderLevel},
    {GAME_STATE_LEVEL_FAILED, UpdateLevelFailed, RenderLevel},
    {GAME_STATE_PAUSE_MENU, UpdatePauseMenu, RenderPausedLevel},
    {GAME_STATE_RESUME, PassTo<GAME_STATE_PLAY>, nullptr},
    {GAME_STATE_STILL, nullptr, RenderLevel},
    {GAME_STATE_STILL + 1, nullptr, RenderLevel},
    {GAME_STATE_ABORT_LEVEL, UpdateAbortLevel, nullptr},
    {GAME_STATE_GAME_END, UpdateCredits, RenderSplashScreen},
    {GAME_STATE_FOCUS_LOST, UpdateFocusLost, RenderPaused},
    {GAME_STATE_PAUSED, UpdatePaused, RenderPaused},
    {GAME_STATE_RESUMING, nullptr, RenderPaused},
    {GAME_STATE_QUIT, UpdateQuit, nullptr},
};

// A state that is not in the table gives a row with two null functions, so callers need no check
// for a failed search.
tagSTATE FindState(uint32_t dwState)
{
    const tagSTATE* pState = std::ranges::find(aStates, dwState, &tagSTATE::dwState);
    return pState != std::end(aStates) ? *pState : tagSTATE{};
}
} // namespace

void GameUpdate()
{
    // A modal holds up the update alone; `GameRender` does not ask for it and keeps drawing.
    if (const PFNFRAME pfnUpdate = FindState(OSEnv.dwState).pfnUpdate; pfnUpdate && !OSEnv.bModal)
        pfnUpdate();
    // Only on the bare main menu is Back the engine's way out of the program.
    OSEnv.bBackKey = !OSEnv.bModal && OSEnv.dwState == GAME_STATE_MAIN_MENU && !pHowTo->IsShown();
}

void GameRender()
{
    // Looks up the shown state, which need not be `OSEnv.dwState`, the one that `GameUpdate` runs.
    const PFNFRAME pfnRender = FindState(GetShownState()).pfnRender;
    // In a title without splashes the splash states draw no frame at all. Other states without a
    // picture still reach `RenderFrame`, with null.
    if (pfnRender != RenderSplashScreen || GetTitle().bSplashes)
        RenderFrame(pfnRender);
}
