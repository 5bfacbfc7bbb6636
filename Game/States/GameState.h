/// The game is one state machine over `OSEnv.dwState`. The engine names the states that it sets itself.
#pragma once

#include "Common/Core/Environment/OSEnv.h"

constexpr uint32_t GAME_STATE_START = 0;
constexpr uint32_t GAME_STATE_LOGOS = 1;
constexpr uint32_t GAME_STATE_TITLE = 2;
constexpr uint32_t GAME_STATE_LOAD_SCREENS = 3;
constexpr uint32_t GAME_STATE_SCREENS_READY = 4;
constexpr uint32_t GAME_STATE_MAIN_MENU = 5;
constexpr uint32_t GAME_STATE_CREDITS = 11;
constexpr uint32_t GAME_STATE_MAP = 13;
constexpr uint32_t GAME_STATE_LOAD_LEVEL = 14;
constexpr uint32_t GAME_STATE_LEVEL_WON = 18;
constexpr uint32_t GAME_STATE_LEVEL_FAILED = 19;
constexpr uint32_t GAME_STATE_PAUSE_MENU = 22;
constexpr uint32_t GAME_STATE_RESUME = 26;
constexpr uint32_t GAME_STATE_STILL = 28; ///< This state and the next show the level without playing it.
constexpr uint32_t GAME_STATE_ABORT_LEVEL = 30;
constexpr uint32_t GAME_STATE_GAME_END = 31;
constexpr uint32_t GAME_STATE_QUIT = 37;

constexpr uint32_t RESULT_NONE = 0;
constexpr uint32_t RESULT_WON = 1;
constexpr uint32_t RESULT_FAILED = 2;
constexpr uint32_t RESULT_SKIPPED = 3;
constexpr uint32_t RESULT_ABORTED = 4;

/// How the level ended, until that has been reported.
inline uint32_t dwLevelResult = RESULT_NONE;

/// The state that the player sees, also under the debug menu.
inline uint32_t GetShownState()
{
    return OSEnv.dwState == GAME_STATE_DEBUG_MENU ? OSEnv.dwMenuState : OSEnv.dwState;
}

inline bool IsLevelOver()
{
    return OSEnv.dwState == GAME_STATE_LEVEL_WON || OSEnv.dwState == GAME_STATE_LEVEL_FAILED;
}
