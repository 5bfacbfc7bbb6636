/// What the program can tell a debugger, and learn about itself.
#pragma once

#include <string_view>

/// Neither allocates nor locks.
void WriteDebugOutput(std::string_view text);

/// Stops in the attached debugger, if there is one, while the left Shift key is held.
void BreakIfShiftHeld();

/// Whether a code address lies in the executable, and not in a shared library such as the graphics driver.
bool IsProgramCode(const void* pAddress);
