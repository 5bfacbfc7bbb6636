/// The game's rows in the debug menu, with which a tester wins, fails, steps through the levels or changes language.
#pragma once

#include <cstdint>

struct tagCTVITEM;

constexpr uint32_t CHEAT_WIN = 258;
constexpr uint32_t CHEAT_FAIL = 260;
constexpr uint32_t CHEAT_HINTS = 262;
constexpr uint32_t CHEAT_CURRENT = 264;
constexpr uint32_t CHEAT_ADVANCE = 266;
constexpr uint32_t CHEAT_SAFE_FRAME = 268;
constexpr uint32_t CHEAT_LANGUAGE = 270;

/// The language that the row shows, as an index into `szLangCodes`.
extern uint32_t dwCheatLang;

void AddCheatItems();
tagCTVITEM* OnCheatItem(tagCTVITEM& row);
