#include "Platform/System/Process.h"

#include "Platform/System/Handle.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include <csignal>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
struct tagSTARTSIGNALS
{
    sigset_t notIgnored; ///< A program that starts with a signal ignored keeps it so, as "nohup" asks.
    sigset_t mask;
};

/// A program begins with what its starter left it, which the game's own handlers and its ignored SIGPIPE are not.
/// Taken before `main`, and before anything of the program's has changed them. A signal that was ignored and has a
/// handler now is one of the fatal ones, which the starting cannot set back to ignored: it comes to the default.
tagSTARTSIGNALS TakeStartSignals()
{
    tagSTARTSIGNALS signals;
    sigemptyset(&signals.notIgnored);
    for (int iSignal = 1; iSignal < NSIG; ++iSignal)
        if (struct sigaction action; sigaction(iSignal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN)
            sigaddset(&signals.notIgnored, iSignal);
    sigprocmask(SIG_SETMASK, nullptr, &signals.mask);
    return signals;
}

const tagSTARTSIGNALS startSignals = TakeStartSignals();
} // namespace

std::string GetExecutablePath()
{
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error);
}

std::string GetExecutableFolder()
{
    return fs::path(GetExecutablePath()).remove_filename();
}

std::string GetWorkingFolder()
{
    std::error_code error;
    return fs::current_path(error) / "";
}

bool SetWorkingFolder(const std::string& folder)
{
    return chdir(folder.c_str()) == 0;
}

std::optional<int> SpawnProcess(std::span<const std::string> arguments, const tagSPAWN& spawn)
{
    if (arguments.empty())
        return std::nullopt;
    std::vector<char*> pointers;
    for (const std::string& argument : arguments)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const CScopeExit destroyActions([&] { posix_spawn_file_actions_destroy(&actions); });
    if (!spawn.folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, spawn.folder.c_str());
    if (spawn.iOutput)
    {
        posix_spawn_file_actions_adddup2(&actions, *spawn.iOutput, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, *spawn.iOutput, STDERR_FILENO);
    }

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    const CScopeExit destroyAttributes([&] { posix_spawnattr_destroy(&attributes); });
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, spawn.bDefaultSignals ? &all : &startSignals.notIgnored);
    posix_spawnattr_setsigmask(&attributes, spawn.bDefaultSignals ? &none : &startSignals.mask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t child = 0;
    if (posix_spawnp(&child, pointers[0], &actions, &attributes, pointers.data(), environ) != 0)
        return std::nullopt;
    return child;
}

bool StartProcess(const std::string& program, const std::optional<std::string>& argument)
{
    // Children that have ended stay in the process table until they are asked after.
    static std::vector<pid_t> children;
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });

    std::vector<std::string> arguments = {program};
    if (argument)
        arguments.push_back(*argument);
    const std::optional<int> child = SpawnProcess(arguments);
    if (child)
        children.push_back(*child);
    return child.has_value();
}

void COwnProcess::Mark()
{
    iProcess = getpid();
}

void COwnProcess::ExitIfCopy(int iStatus) const
{
    static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may touch only lock-free atomics");
    if (const int iOwner = iProcess; iOwner != 0 && iOwner != getpid())
        _exit(iStatus);
}

uint32_t GetCpuCoreCount()
{
    // The processors of one core all name the same siblings.
    std::set<std::string> cores;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/sys/devices/system/cpu", error))
        if (std::string siblings; std::ifstream(entry.path() / "topology/thread_siblings_list") >> siblings)
            cores.insert(siblings);
    return cores.empty() ? std::max(std::thread::hardware_concurrency(), 1u) : static_cast<uint32_t>(cores.size());
}

const char* GetProcessorName()
{
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__i386__)
    return "i386";
#elif defined(__aarch64__)
    return "arm64";
#else
    return "unknown processor";
#endif
}
