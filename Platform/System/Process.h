/// This process and the machine that it runs on.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

std::string GetExecutablePath();
/// Both end in '/'.
std::string GetExecutableFolder();
std::string GetWorkingFolder();
bool SetWorkingFolder(const std::string& folder);

struct tagSPAWN
{
    std::string folder;         ///< Empty: this process's.
    std::optional<int> iOutput; ///< A file that takes both output streams.
    /// Every signal at its default and none blocked, as in a program started in the foreground of a terminal, in place
    /// of the signals that this program began with.
    bool bDefaultSignals = false;
};

/// Starts the program that the first argument names, found by its path or on the search path, without a shell. It
/// begins with the signal dispositions and mask that this program began with, whatever this one has changed since.
/// Returns its process id, or nothing when it cannot start.
std::optional<int> SpawnProcess(std::span<const std::string> arguments, const tagSPAWN& spawn = {});
/// The same without waiting for it, nor leaving it behind in the process table.
bool StartProcess(const std::string& program, const std::optional<std::string>& argument = std::nullopt);

/// A forked copy of the process inherits its handlers: the system box of the window system runs in one. They serve
/// only the process that installed them, and in a copy they end it at once, touching nothing that the two share: the
/// copy has none of the other threads, whose locks it may find held for good.
class COwnProcess
{
public:
    /// Notes the calling process as the one that the handlers serve.
    void Mark();
    /// Ends the process in place, running nothing more, unless it is the marked one. Safe in a signal handler.
    void ExitIfCopy(int iStatus = EXIT_FAILURE) const;

private:
    std::atomic<int> iProcess = 0; ///< None before `Mark`.
};

/// Physical cores; logical processors where the system does not tell them apart.
uint32_t GetCpuCoreCount();
/// The instruction set that the program was built for, as in "i386".
const char* GetProcessorName();
