#include "Game/States/LevelStates.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Services/Modal.h"
#include "Common/Interface/Particles/EmitterManager.h"
#include "Game/Level/EndPanel.h"
#include "Game/Match3/Match3.h"
#include "Game/Menu/HowTo.h"
#include "Game/Profile/Progress.h"
#include "Game/Screen/Gestures.h"
#include "Game/Setup/Title.h"
#include "Game/Setup/Tuning.h"
#include "Game/States/Fade.h"
#include "Game/States/GameState.h"
#include "Game/States/MenuStates.h"
#include "Game/Story/Dialog.h"

namespace
{
constexpr uint32_t MATCH3_HOWTO_PAGE = 4;

/// Kept for the level itself, since a page over it would take a press of Back for its own.
bool bPauseOnReturn = false;

bool LoadCurrentLevel()
{
    if (OSEnv.dwLvlNo >= OSEnv.dwLvlCount)
        return false;
    const tagLEVELINFO& level = aLevelInfo[OSEnv.dwLvlNo];
    if (!pLevel2D->Load(GetTitle().bPlayerPicksType ? pLevel2D->dwType : level.dwType, level.szPath))
        return false;
    LoadHud(*pLevel2D, level.dwWeather);
    return true;
}

void ReleaseLevel()
{
    pLevel2D->Release();
    ReleaseHud(*pLevel2D);
    pLevel2D->EndInterlude();
    pMenu2D->Close();
    pDialog->bShown = false;
    bPauseOnReturn = false;
}

void BeginTry()
{
    pLevel2D->Start();
    OSEnv.dwState = GAME_STATE_PLAY;
    StartFadeIn();
}

/// What goes on behind a panel or the pause menu.
void UpdateBackdrop()
{
    pEmitterManager->Update();
    if (dwLevelResult != RESULT_NONE)
        pLevel2D->Report();
}

void DismissPauseMenu()
{
    if (pMenu2D->fAlpha > 0)
        pMenu2D->FadeOut();
    else if (pMenu2D->HasFadedOut())
        pMenu2D->bShown = MENU_HIDDEN;
}

/// Turning the wheel over a page of text must not zoom the scene behind it.
void ResetWheelZoom()
{
    pInput->fZoom = 1;
}

void RunDialogue()
{
    pDialog->Update();
    if (!pDialog->HasFadedOut())
        return;
    pDialog->bShown = false;
    ResetWheelZoom();
    if (OSEnv.dwNextState == GAME_STATE_LEVEL_WON)
        pLevel2D->Finish(GAME_STATE_LEVEL_WON);
    OSEnv.dwState = OSEnv.dwNextState;
}

void RunFrontmostScreen()
{
    if (pHowTo->IsShown())
    {
        if (!pHowTo->Run())
            ResetWheelZoom();
    }
    else if (pDialog->bShown)
    {
        RunDialogue();
    }
    else
    {
        if (std::exchange(bPauseOnReturn, false))
            OSEnv.dwKeyBack = 1;
        pLevel2D->Update();
    }
}

/// Back goes on as a tap does. The presses of the first second were still meant for the scene, and those that do not
/// count are used up all the same, so that none of them reaches the map.
void AwaitTapOnEndPanel()
{
    const bool bBack = TakeBackKey();
    const bool bSettled = pTimer->dwTicks - OSEnv.dwStateTicks >= pTimer->dwTicksPerSecond;
    if (IsFadeIdle() && bSettled && (bBack || GetTap()))
        LeaveOnRequest();
}

bool IsInterludeDue()
{
    return pMatch3->IsLoaded() && !pLevel2D->IsInterlude() && (OSEnv.dwLvlNo + 1) % Tuning.dwM3Freq == 0;
}

/// As the menu's "howto" does, the page leaves a press of Back that came before it to nobody: it would close the
/// page unseen, and the page is shown once only.
void OpenTutorial(uint32_t dwPage)
{
    pHowTo->Open(dwPage);
    OSEnv.dwKeyBack = 0;
}

/// The level that a won one takes the player to.
uint32_t GetLevelAfterWin()
{
    return ClampLevelNumber(GetTitle().bRepeatsLevel ? OSEnv.dwLvlNo : OSEnv.dwLvlNo + 1);
}

/// The figures that the won level leaves once it is counted: the whole of its time bonus, and the level after it.
tagPROGRESS GetCountedProgress()
{
    tagPROGRESS progress = GetProgress();
    progress.dwScore += GetTimeBonus(*pLevel2D);
    progress.dwLvlNo = GetLevelAfterWin();
    return progress;
}

/// Takes the player past a won level with the whole of its time bonus, and returns the state that follows its panel.
/// The player's figures take in a won level here alone, whether the panel is tapped or the program ends first.
uint32_t CountWonLevel()
{
    pLevel2D->bWinPending = false;
    uint32_t dwNextState = GAME_STATE_MAIN_MENU;
    if (!GetTitle().bRepeatsLevel)
        dwNextState = OSEnv.dwLvlNo + 1 < OSEnv.dwLvlCount ? GAME_STATE_MAP : GAME_STATE_GAME_END;
    PayTimeBonus(*pLevel2D);
    OSEnv.dwLvlNo = GetLevelAfterWin();
    return dwNextState;
}

void GoToNextLevel()
{
    const uint32_t dwNextState = CountWonLevel();
    ReleaseLevel();
    OSEnv.dwState = dwNextState;
    SaveProgress(pLevel2D->dwType);
}

/// Back goes back to the level as "resume" does, and so does a tap where the data has no pause menu.
void RunPauseMenu(bool bBack)
{
    // The player may pause again while the menu is still fading out.
    if (!pMenu2D->IsShown() || pMenu2D->fAlphaTarget == 0)
    {
        // After a switch to a narrower screen its corner buttons would lie out of sight.
        if (OSEnv.bReload)
            LoadMenuForState();
        pMenu2D->bShown = MENU_PAUSE;
        pMenu2D->FadeIn();
    }
    pMenu2D->Update();
    if (bBack && pMenu2D->PressButton("resume"))
        return;
    // Data without a pause menu would leave no way back.
    if (bBack || (pMenu2D->pItems.empty() && GetTap()))
        OSEnv.dwState = GAME_STATE_PLAY;
}
} // namespace

void UpdateLoadLevel()
{
    if (!LoadCurrentLevel())
    {
        ShowError("Could NOT load level!");
        OSEnv.dwState = GAME_STATE_MAIN_MENU;
        return;
    }
    BeginTry();
    LoadMenuForState();
}

void UpdatePlay()
{
    pEmitterManager->Update();
    if (pMenu2D->IsShown())
        DismissPauseMenu();
    if (TakeFadeInDone())
        pDialog->StartIntro();

    if (TakeFadeOutDone())
    {
        OSEnv.dwState = GAME_STATE_ABORT_LEVEL;
    }
    else if (IsFadeIdle())
    {
        CheckTutorial();
        RunFrontmostScreen();
    }
}

void UpdateLevelWon()
{
    UpdateBackdrop();
    if (IsInterludeDue())
    {
        pLevel2D->BeginInterlude(*pMatch3);
        OSEnv.dwState = GAME_STATE_PLAY;
        return;
    }

    pMenu2D->bShown = MENU_HIDDEN;
    AwaitTapOnEndPanel();
    if (TakeFadeOutDone())
        GoToNextLevel();
}

void UpdateLevelFailed()
{
    UpdateBackdrop();
    AwaitTapOnEndPanel();
    if (!TakeFadeOutDone())
        return;
    pLevel2D->TakeBackScore();
    BeginTry();
}

void UpdatePauseMenu()
{
    UpdateBackdrop();
    // A press while the level is left after "end" is the menu's too, and must not reach the main menu.
    const bool bBack = TakeBackKey();
    if (TakeFadeOutDone())
        OSEnv.dwState = GAME_STATE_ABORT_LEVEL;
    else if (IsFadeIdle() && GetTitle().bScreens)
        RunPauseMenu(bBack);
    else if (IsFadeIdle())
        StartFadeOut();
}

void UpdateAbortLevel()
{
    pLevel2D->TakeBackScore();
    ReleaseLevel();
    OSEnv.dwState = GAME_STATE_MAIN_MENU;
}

void SaveWonLevel()
{
    SaveProgress(GetCountedProgress(), pLevel2D->dwType);
}

void GiveUpLevel()
{
    if (std::exchange(pLevel2D->bWinPending, false))
        SaveProgress({.dwLvlNo = OSEnv.dwLvlNo, .dwScore = pLevel2D->dwTryScore, .dwHints = OSEnv.dwHints},
                     pLevel2D->dwType);
}

void EndLevelWithProgram()
{
    if (pLevel2D->pItems.empty())
        return;
    if (pLevel2D->bWinPending)
        CountWonLevel();
    else
        pLevel2D->TakeBackScore();
}

void RenderLevel()
{
    RenderPausedLevel();
    if (pHowTo->IsShown())
        pHowTo->Render();
    if (pDialog->bShown)
        pDialog->Render();
}

void RenderPausedLevel()
{
    pLevel2D->Render();
    if (pMenu2D->IsShown())
        pMenu2D->Render();
}

void PauseOnReturn()
{
    bPauseOnReturn = true;
}

void CheckTutorial()
{
    if (!GetTitle().bScreens || pDialog->bShown)
        return;
    if (TakeFirstTutorial())
        OpenTutorial(0);
    if (pLevel2D->IsInterlude() && TakeMatch3Tutorial())
        OpenTutorial(MATCH3_HOWTO_PAGE);
}
