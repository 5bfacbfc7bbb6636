/// The engine's life: start-up, the frame step, pause and resume, shutdown.
#pragma once

#include "Common/Core/Files/IniFile.h"

#include <memory>

/// An empty ini that lives as long as the engine, for whoever needs one.
extern std::unique_ptr<CIniFile> pSpareIni;

/// Needs the window and its context. A failure leaves the engine up with `OSEnv.bQuit` set.
void InitEngine();
/// Starts a new copy of the program while `IsRelaunchPending`.
void ShutdownEngine();

/// Sets `OSEnv.bReload`, so that the screens are laid out anew. A change that only a new copy of the program takes in
/// full, such as the language, asks for a relaunch as well: until the reload is done, a shutdown starts that copy.
void RequestReload(bool bRelaunch);
bool IsRelaunchPending();

/// With `OSEnv.bQuit` set it shuts the engine down and ends the process, since it may be deep inside a modal loop.
void RunFrame();
/// The Back key, the full-screen key and the debug menu.
void HandleSystemKeys();

/// The extra frame lets the game save and draw its pause screen at once.
void OnAppPause(bool bRunFrame);
void OnAppResume();
