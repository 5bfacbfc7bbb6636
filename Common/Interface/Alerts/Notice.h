/// The notice: a line on a dark plate that pops in at the bottom of the screen and fades out by five seconds.
#pragma once

#include "Common/Core/Strings/Text.h"

extern CText<1024> szNotice;
extern double fNoticeTime; ///< When it was set, by `GetTimeSeconds`.
extern bool bNotice;

/// Takes the place of the notice that is showing.
PRINTF_FORMAT(1, 2) void ShowDebugMessage(const char* szFormat, ...);
/// In the overlay pass.
void DrawDebugMessage();
