/// What the engine asks of the game, in the order of a run. `ReadLanguageList` and `LookupText` come with the core's
/// hooks, since the lower layers call them too.
#pragma once

#include "Common/Core/Hooks.h"

#include <cstdint>
#include <optional>
#include <string_view>

/// Options to put before all others. It is the first call, so the game also says here who it is.
std::optional<std::string_view> ReadCmdFile();
/// May rewrite `dwDefWidth`, `dwDefHeight` and `OSEnv.dwPlatform`.
void ChooseResolution(int32_t iWidth, int32_t iHeight, float fAspect);
/// After every change of the window's size, and once before the engine starts.
bool OnScreenResize(int32_t iWidth, int32_t iHeight, float fAspect);

/// Before the user configuration is read and the renderer starts.
bool GamePreInit();
bool GameInit();

void GameUpdate();
/// Draws and presents the frame.
void GameRender();
void ToggleFullscreen();

/// Only after a `GameInit` that succeeded.
void GameRelease();
