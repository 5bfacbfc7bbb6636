/*
 * Loads the screens between levels, runs the main menu and the map a frame at a time, and chooses
 * which menu `pMenu2D` holds. `UpdateLoadScreens` fills in whatever is still unloaded; after that
 * `UpdateMainMenu` and `UpdateMap` run while their state is current. Both start their screen with
 * a fade in, take input only while the fade is idle, and move to `OSEnv.dwNextState` once a fade
 * out is done. The main and the pause menu share `pMenu2D`, so loading one replaces the other.
 */
#include "Game/States/MenuStates.h"

#include "Common/Core/Log/Tracking.h"
#include "Common/Core/Services/System.h"
#include "Game/Map/Map2D.h"
#include "Game/Match3/Match3.h"
#include "Game/Menu/DialogMenus.h"
#include "Game/Menu/HowTo.h"
#include "Game/Profile/ProfileDialog.h"
#include "Game/Screen/Painting.h"
#include "Game/Setup/Audio.h"
#include "Game/Setup/Title.h"
#include "Game/States/Fade.h"
#include "Game/States/GameState.h"
#include "Game/Story/Dialog.h"

namespace
{
// A path that was not found counts as a failed load, so callers can pass the result of a lookup
// straight in.
bool LoadScreen(CLevel2D& screen, uint32_t dwKind, const std::optional<CPath>& path)
{
    return path && screen.Load(dwKind, *path);
}

/// Starting the map once puts its camera on the player's newest scene.
void LoadMap()
{
    SaveMapCamera();
    if (LoadScreen(*pMap2D, SCREEN_MAP, FindLevelIni("Map")))
        pMap2D->Start();
    RestoreMapCamera();
    // Set even when the load failed, so that `UpdateLoadScreens` does not try again each time.
    // `UpdateMap` passes over a map without items.
    pMap2D->bLoaded = true;
}

void CallMenuHook()
{
    if (HasDipSwitch(DIPSW_MENU_HOOK))
        PlatformMenuHook();
}

void LoadMainMenu()
{
    // Cleared before the early return below, so one request causes one reload. The old value is
    // kept because a reload must not fade in again.
    const bool bReload = std::exchange(OSEnv.bReload, false);
    pMenu2D->Close();
    const auto path = FindPlatformLevelIni("MenuMain");
    if (!path || GetTitle().eMainMenu != MAINMENU_SCREEN)
        return;

    TrackEventBegin("MainMenu");
    pMenu2D->bShown = MENU_MAIN;
    pMenu2D->Load(SCREEN_MENU, *path);
    pMenu2D->Start();
    pMenu2D->fAlpha = 1;
    PlayTune(TUNE_MENU);
    CallMenuHook();
    if (!bReload)
        StartFadeIn();
}

// `bOpen` is true only in the pause menu's own state. While a level loads or plays, the menu is
// made ready but not raised to full alpha.
void LoadPauseMenu(bool bOpen)
{
    if (!GetTitle().bScreens || !LoadScreen(*pMenu2D, SCREEN_MENU, FindLevelIni("MenuPause")))
        return;
    pMenu2D->Start();
    if (bOpen)
        pMenu2D->fAlpha = 1;
}

// Only one of the three gets the frame: the dialog menu first, then an open how-to, and the menu
// itself last.
void RunMainMenu()
{
    if (pMainMenuDlg)
        pMainMenuDlg->Update();
    else if (!pHowTo->IsShown())
        pMenu2D->Update();
    else if (!pHowTo->Run())
        TrackEventEnd("MainMenu_HowTo");

    // Whoever asked to quit, the menu fades out first.
    if (IsFadeIdle() && std::exchange(OSEnv.bQuit, false))
        FadeOutTo(GAME_STATE_QUIT);
}

// The event is ended before `Close`, while `IsShown` can still tell that the menu was up.
void LeaveMainMenu()
{
    if (pMenu2D->IsShown())
        TrackEventEnd("MainMenu");
    pMenu2D->Close();
    CloseDialogMenu();
    OSEnv.dwState = OSEnv.dwNextState;
}
} // namespace

void UpdateLoadScreens()
{
    // Set first, so that a title without screens moves on as well, and so does one whose screens
    // fail to load.
    OSEnv.dwState = GAME_STATE_SCREENS_READY;
    if (!GetTitle().bScreens)
        return;
    if (pHowTo->pItems.empty())
        LoadScreen(*pHowTo, SCREEN_MENU, FindPlatformLevelIni("HowTo"));
    if (!pMatch3->IsLoaded())
        LoadScreen(*pMatch3, SCREEN_MATCH3, FindLevelIni("M3"));
    if (!pMap2D->bLoaded)
        LoadMap();
    if (pDialog->pItems.empty())
        LoadScreen(*pDialog, SCREEN_SCENES, FindLevelIni("Scenes"));
}

void UpdateMainMenu()
{
    if (GetTitle().eMainMenu == MAINMENU_SCREEN)
    {
        // Runs every frame, but returns early once the menu is shown, unless a reload is asked
        // for.
        LoadMenuForState();
    }
    else if (!pMainMenuDlg)
    {
        OpenDialogMenu();
        StartFadeIn();
    }

    if (TakeFadeOutDone())
        LeaveMainMenu();
    else if (IsFadeIdle())
        RunMainMenu();
}

void RenderMainMenu()
{
    const CBloomScope bloom;
    if (pMainMenuDlg)
        pMainMenuDlg->Render(COLOR_WHITE);
    if (pMenu2D->IsShown())
        pMenu2D->Render();
    if (pHowTo->IsShown())
        pHowTo->Render();
}

void UpdateMap()
{
    // The order of the cases matters: a map without items goes straight to the level, before
    // anything tries to start or draw it.
    if (pMap2D->pItems.empty())
    {
        OSEnv.dwState = GAME_STATE_LOAD_LEVEL;
    }
    else if (!pMap2D->bActive)
    {
        CallMenuHook();
        SaveMapCamera();
        pMap2D->Start();
        StartFadeIn();
    }
    else if (TakeFadeOutDone())
    {
        RestoreMapCamera();
        OSEnv.dwState = OSEnv.dwNextState;
    }
    else if (IsFadeIdle())
    {
        pMap2D->Update();
    }
}

void RenderMap()
{
    if (pMap2D->bActive)
        pMap2D->Render();
}

void LoadMenuForState()
{
    if (OSEnv.bReload)
        ReloadProfileDialog();
    if (pMenu2D->IsShown() && !OSEnv.bReload)
        return;

    const uint32_t dwState = GetShownState();
    if (dwState == GAME_STATE_MAIN_MENU)
        LoadMainMenu();
    else if (dwState == GAME_STATE_LOAD_LEVEL || dwState == GAME_STATE_PLAY || dwState == GAME_STATE_PAUSE_MENU)
        LoadPauseMenu(dwState == GAME_STATE_PAUSE_MENU);
}
