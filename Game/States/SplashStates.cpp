/*
 * Shows the logos, the title and the outro one after another through the single `Splash` record.
 * Each update function follows the same path: with nothing shown it puts up its picture and fades
 * in, then waits for time or a tap to start the fade out, and cleans up once that is done. As the
 * record is shared, a state calls `ReleaseSplashScreen` before it hands over, or the next one
 * would find `bShown` set and never load its own picture.
 */
#include "Game/States/SplashStates.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Files/Path.h"
#include "Game/Menu/Store.h"
#include "Game/Screen/Gestures.h"
#include "Game/Screen/Lettering.h"
#include "Game/Screen/Painting.h"
#include "Game/Setup/Assets.h"
#include "Game/Setup/Audio.h"
#include "Game/Setup/Settings.h"
#include "Game/Setup/Title.h"
#include "Game/Setup/Tuning.h"
#include "Game/States/Fade.h"
#include "Game/States/GameState.h"
#include "Game/Story/Credits.h"

namespace
{
constexpr double LOGO_SECONDS = 2;
/// How long a logo, and the ending, stay whatever the player does.
constexpr double LOGO_MIN_SECONDS = 0.5;
constexpr double ENDING_MIN_SECONDS = 5;

constexpr uint32_t CREDITS_BACKDROP_COLOR = 0xc0ffffff;
constexpr tagVEC2 TITLE_POSITION = {204, 64};
constexpr uint32_t TITLE_COLOR = 0xfffadff7;
constexpr uint32_t TITLE_OUTLINE_COLOR = 0xffd07391;

struct tagSPLASHSCREEN
{
    bool bShown = false; ///< Also when its picture is missing.
    CTextureHandle pSplashTexture;
    double fSplashStart = 0;
    CFontHandle pTitleFont;
    CText<256> szLogoList;
    size_t nextLogo = 0; ///< Its place in that list.
};

tagSPLASHSCREEN Splash;

void ShowSplash(CTextureHandle pTexture)
{
    Splash.bShown = true;
    Splash.pSplashTexture = std::move(pTexture);
    // Counted from the start of the fade in, so the fade is part of a logo's time on screen.
    Splash.fSplashStart = GetTimeSeconds();
    StartFadeIn();
}

// Gives the logos in order, one a call, and null after the last. With two names the third call
// finds `nextLogo` at 2 and returns null, which ends the sequence in `UpdateLogos`.
CTextureHandle LoadNextLogo()
{
    // Read on the first call only, while the list is still empty.
    if (Splash.szLogoList.Empty())
        Splash.szLogoList = GetMetaLine("Logos").value_or("Zandoru");
    const auto logos = SplitList(Splash.szLogoList);
    return Splash.nextLogo < logos.size() ? LoadTexture(JoinPath("Data/Logos/", logos[Splash.nextLogo++])) : nullptr;
}

void RunCredits()
{
    pCredits->Advance();
    // The minimum holds for the ending alone: a tap 3 seconds in does nothing, one at 5 seconds
    // leaves. Credits opened from the menu can be left at once. Before the time is up Back is not
    // even taken, since the test below stops at `bMayLeave`.
    const bool bMayLeave =
        OSEnv.dwState != GAME_STATE_GAME_END || GetTimeSeconds() - pCredits->fStartTime >= ENDING_MIN_SECONDS;
    if (pCredits->HasEnded())
        StartFadeOut();
    else if (bMayLeave && (TakeBackKey() || GetTap()))
        LeaveOnRequest();
}

void LeaveCredits()
{
    ReleaseSplashScreen();
    // `RenderSplashScreen` also serves the logos and the title, which would otherwise be drawn
    // with the credits on top.
    pCredits->bVisible = false;
    pCredits->dwVisibleLines = 0;
    // Must come before the state is overwritten below, as only the state tells the ending from the
    // menu's credits.
    if (OSEnv.dwState == GAME_STATE_GAME_END)
        OpenBookPage();
    OSEnv.dwState = GAME_STATE_MAIN_MENU;
}
} // namespace

void UpdateLogos()
{
    if (!Splash.bShown)
    {
        // A logo that is missing ends the sequence.
        if (CTextureHandle pLogo = GetTitle().bSplashes ? LoadNextLogo() : nullptr)
            return ShowSplash(std::move(pLogo));
        // Also puts `nextLogo` back to 0, so the sequence can run again from its first logo.
        ReleaseSplashScreen();
        OSEnv.dwState = GAME_STATE_TITLE;
    }
    else if (TakeFadeOutDone())
    {
        // Not a full release: the list and `nextLogo` have to survive for the next frame to load
        // the following logo.
        Splash.bShown = false;
        Splash.pSplashTexture.reset();
    }
    else if (IsFadeIdle())
    {
        // A tap only lowers the time needed. At 0.3 seconds it changes nothing, at 0.7 it starts
        // the fade out, and without one the logo stays for 2 seconds.
        if (GetTimeSeconds() - Splash.fSplashStart >= (GetTap() ? LOGO_MIN_SECONDS : LOGO_SECONDS))
            StartFadeOut();
    }
}

void UpdateTitle()
{
    if (!GetTitle().bTitleSplash)
    {
        OSEnv.dwState = GAME_STATE_LOAD_SCREENS;
    }
    else if (!Splash.bShown)
    {
        PlayTune(TUNE_MENU);
        // The font doubles as the mark of the title state: `RenderSplashScreen` prints the
        // program's title only while it is set.
        Splash.pTitleFont =
            LoadFont({.fSize = 1.0f / 12, .fThickness = 1, .dwFlags = FONTF_SHADOW, .szPath = "Data/Res/Fnt/Menu"});
        ShowSplash(LoadTexture("Data/Splash/Title"));
    }
    else if (TakeFadeOutDone())
    {
        ReleaseSplashScreen();
        OSEnv.dwState = GAME_STATE_MAIN_MENU;
    }
    else if (IsFadeIdle() && GetTap())
    {
        LeaveOnRequest();
    }
}

void UpdateCredits()
{
    if (!GetTitle().bSplashes)
    {
        OSEnv.dwState = GAME_STATE_TITLE;
    }
    else if (!Splash.bShown)
    {
        ShowSplash(LoadTexture("Data/Splash/Outro"));
        pCredits->bVisible = true;
        // Sets `fStartTime` too, from which `RunCredits` measures the ending's minimum time.
        pCredits->Start();
    }
    else if (TakeFadeOutDone())
    {
        LeaveCredits();
    }
    else if (IsFadeIdle())
    {
        RunCredits();
    }
}

void RenderSplashScreen()
{
    const CBloomScope bloom;
    const COverlayScope view;
    DrawImage(Splash.pSplashTexture.get(), GetScreenRect(), pCredits->bVisible ? CREDITS_BACKDROP_COLOR : COLOR_WHITE);
    if (Splash.pTitleFont)
    {
        const CFontScope font(Splash.pTitleFont.get());
        const CScopedValue outline(dwTextOutlineColor, TITLE_OUTLINE_COLOR);
        PrintText(TITLE_POSITION.x, TITLE_POSITION.y, TITLE_COLOR, AppInfo.szTitle);
    }
    pCredits->Render(Tuning.Colors.Menu.dwColor);
}

void ReleaseSplashScreen()
{
    // Drops the picture and the font along with the flags, since the record owns them through its
    // handles.
    Splash = {};
}
