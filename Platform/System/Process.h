/// This process and the machine that it runs on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

std::string GetExecutablePath();
/// Both end in '/'.
std::string GetExecutableFolder();
std::string GetWorkingFolder();
bool SetWorkingFolder(const std::string& folder);

/// Starts a program, found by its path or on the search path, and does not wait for it. No shell is involved.
bool StartProcess(const std::string& program, const std::optional<std::string>& argument = std::nullopt);

/// Physical cores; logical processors where the system does not tell them apart.
uint32_t GetCpuCoreCount();
/// The instruction set that the program was built for, as in "i386".
const char* GetProcessorName();
