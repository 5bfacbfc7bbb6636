/// Writes a standard minidump: the system, the modules, and the crashed thread with its stack and its exception.
#pragma once

#include "Platform/Crash/Fault.h"

/// Replaces the file. Only from the fault's handler, on its thread; it neither allocates nor locks.
bool WriteDumpFile(const char* szPath, const tagFAULT& fault);
