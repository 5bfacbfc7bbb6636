/// This process and the machine that it runs on.
#pragma once

#include <cstdint>
#include <string>

std::string GetExecutablePath();
/// Both end in '/'.
std::string GetExecutableFolder();
std::string GetWorkingFolder();
bool SetWorkingFolder(const std::string& folder);

/// Starts the executable again, without arguments, and does not wait for it.
bool StartNewCopy();

/// Physical cores; logical processors where the system does not tell them apart.
uint32_t GetCpuCoreCount();
/// The instruction set that the program was built for, as in "i386".
const char* GetProcessorName();
