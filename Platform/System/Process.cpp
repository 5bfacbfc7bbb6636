#include "Platform/System/Process.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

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

bool StartProcess(const std::string& program, const std::optional<std::string>& argument)
{
    // Children that have ended stay in the process table until they are asked after.
    static std::vector<pid_t> children;
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });

    const char* arguments[] = {program.c_str(), argument ? argument->c_str() : nullptr, nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
        return false;
    children.push_back(child);
    return true;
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
