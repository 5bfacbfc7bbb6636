/// The frame statistics and the texture viewer, as `OSEnv.dwShowInfo` and `OSEnv.dwShowTex` ask for them.
#pragma once

#include "Common/Core/Strings/Text.h"

#include <cstdint>

/// Values of `OSEnv.dwShowInfo`.
constexpr uint32_t SHOW_INFO_OFF = 0;
constexpr uint32_t SHOW_INFO_INPUT = 1;
constexpr uint32_t SHOW_INFO_RENDERER = 2;
constexpr uint32_t SHOW_INFO_LARGE_TEXTURE = 3; ///< The same text, and the viewer fills the screen.

using CStatsText = CText<1024>;

/// The lines that the overlay shows; none while it is off.
CStatsText FormatStats();
void DrawStatsOverlay();
