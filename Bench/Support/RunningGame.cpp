/*
 * Steps the game on the caller's thread until the shared `OSEnv` shows what is wanted. The
 * constructor runs the start-up phases, then goes by way of the menu to a settled first level.
 * After that, `DrawFrame` gives whole pictures, while level changes take a single update without
 * rendering.
 */
#include "Bench/Support/RunningGame.h"

#include "Bench/Bare/Recording.h"
#include "Bench/Support/Measure.h"
#include "Game/States/Fade.h"
#include "Game/States/GameState.h"
#include "Game/Story/Dialog.h"

namespace
{
constexpr int MAX_WAITING_FRAMES = 200;
/// What the game takes its rate to be. At so low a one the fades are over in a few frames.
constexpr uint32_t FRAME_RATE = 10;
} // namespace

CRunningGame::CRunningGame()
{
    app.commandLine.Prepend(CText<32>::Formatted("-f=0 -w=%d -h=%d", BENCH_WINDOW.x, BENCH_WINDOW.y));
    while (loop.GetPhase() < ERunPhase::Frames)
        loop.Step();
    app.state.dwRefreshRate = FRAME_RATE;

    OSEnv.dwState = GAME_STATE_LOAD_SCREENS;
    // `TrackState` sets `dwPrevState` as a frame begins, so this waits until the menu has really
    // had a frame.
    DrawUntil([] { return OSEnv.dwPrevState == GAME_STATE_MAIN_MENU && IsFadeIdle(); });
    FadeOutTo(GAME_STATE_LOAD_LEVEL);
    Settle();
}

CRunningGame::~CRunningGame()
{
    // Runs the loop to its end while the members it works with still live.
    OSEnv.bQuit = true;
    while (loop.Step())
        continue;
}

void CRunningGame::DrawFrame()
{
    // A step need not be a whole frame, so it goes on until the counter moves.
    for (const uint32_t dwFrames = OSEnv.dwFrames; OSEnv.dwFrames == dwFrames; loop.Step())
        Require(loop.GetPhase() == ERunPhase::Frames, "the game has ended");
    glFinish();
}

void CRunningGame::LeaveLevel()
{
    UpdateInState(GAME_STATE_ABORT_LEVEL);
}

void CRunningGame::LoadLevel(uint32_t dwLevel)
{
    OSEnv.dwLvlNo = dwLevel;
    UpdateInState(GAME_STATE_LOAD_LEVEL);
    Require(OSEnv.dwState == GAME_STATE_PLAY, "a level does not load");
}

void CRunningGame::Settle()
{
    OSEnv.dwTutorial = 1;
    DrawUntil([] { return OSEnv.dwState == GAME_STATE_PLAY && IsFadeIdle(); });
    pDialog->bShown = false;
    DrawUntil([] { return pLevel2D->fAlpha == 1; });
    // The frame that brought the alpha to 1 may have been drawn with less, so one more follows.
    DrawFrame();
}

void CRunningGame::UpdateInState(uint32_t dwState)
{
    // `RunCallbacks` passes over a null render callback.
    const CScopedValue unseen(OSEnv.pfnRender, nullptr);
    OSEnv.dwState = dwState;
    app.StepFrame();
    glFinish();
}

void CRunningGame::DrawUntil(const std::function<bool()>& condition)
{
    for (int i = 0; !condition(); ++i)
    {
        Require(i < MAX_WAITING_FRAMES, "the game does not reach its first level");
        DrawFrame();
    }
}
