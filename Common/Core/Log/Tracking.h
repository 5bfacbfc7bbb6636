/// Usage tracking, which goes to the log and nowhere else. Event names compare without regard to case.
#pragma once

#include "Common/Core/Strings/Text.h"

void TrackEvent(std::string_view name);
PRINTF_FORMAT(2, 3) void TrackEvent(std::string_view name, const char* szFormat, ...);

/// Starts timing an event, or starts it over.
void TrackEventBegin(std::string_view name);

/// Logs the event with the time since it began; without a time when it never did.
void TrackEventEnd(std::string_view name);
PRINTF_FORMAT(2, 3) void TrackEventEnd(std::string_view name, const char* szFormat, ...);
