/// The playable levels in their order, and where the Level.ini of a screen is.
#pragma once

#include "Common/Core/Strings/Text.h"

#include <optional>

/// Kinds of screen. The first three are hidden-object levels, by what their item list shows.
constexpr uint32_t SCREEN_WORDS = 0;
constexpr uint32_t SCREEN_PICTURES = 1;
constexpr uint32_t SCREEN_SHAPES = 2;
constexpr uint32_t SCREEN_MATCH3 = 3;
constexpr uint32_t SCREEN_MENU = 4;
constexpr uint32_t SCREEN_MAP = 5;
constexpr uint32_t SCREEN_SCENES = 6;

constexpr bool IsLevelType(uint32_t dwType)
{
    return dwType <= SCREEN_SHAPES;
}

constexpr uint32_t MAX_LEVELS = 100;

struct tagLEVELINFO
{
    uint32_t dwIndex = 0;
    uint32_t dwType = SCREEN_WORDS;
    uint32_t dwWeather = 0; ///< 0 for none, else a kind of `StartWeather` plus one.
    CPath szName;
    CPath szPath; ///< Of its Level.ini; the bare name when there is none.
};

/// The first `OSEnv.dwLvlCount` entries are valid.
extern std::array<tagLEVELINFO, MAX_LEVELS> aLevelInfo;
extern CPath szHudIniPath;

/// The path of a screen's Level.ini in the chosen resolution.
std::optional<CPath> FindLevelIni(std::string_view name);
/// On the desktop, prefers the variant whose name ends in "PC".
std::optional<CPath> FindPlatformLevelIni(std::string_view name);

/// Takes the levels from the tuning file's list, or else the ones that exist.
void BuildLevelTable();

/// Keeps a level number inside the table, unless that is empty.
uint32_t ClampLevelNumber(uint32_t dwLvlNo);
/// Keeps `OSEnv.dwLvlNo` there.
void ClampLevelNumber();
