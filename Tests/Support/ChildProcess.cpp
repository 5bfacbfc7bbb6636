#include "Tests/Support/ChildProcess.h"

#include "Tests/Support/SandboxTest.h"

#include <csignal>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

CChildProcess::CChildProcess(const std::string& command)
{
    static int iChildren = 0;
    outputPath = std::filesystem::absolute("child" + std::to_string(++iChildren) + ".txt");

    // A test that was started in the background would otherwise pass an ignored SIGINT on.
    std::signal(SIGINT, SIG_DFL);
    const std::string line = "exec " + command + " >'" + outputPath + "' 2>&1";
    const char* arguments[] = {"sh", "-c", line.c_str(), nullptr};
    EXPECT_EQ(posix_spawnp(&pid, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ), 0);
}

CChildProcess::~CChildProcess()
{
    for (const int iSignal : {SIGTERM, SIGKILL})
    {
        Signal(iSignal);
        Wait();
    }
}

void CChildProcess::Signal(int iSignal) const
{
    if (pid > 0)
        kill(pid, iSignal);
}

std::optional<int> CChildProcess::Wait()
{
    int iStatus = 0;
    if (pid <= 0 || !WaitUntil([&] { return waitpid(pid, &iStatus, WNOHANG) == pid; }))
        return std::nullopt;
    pid = 0;
    return WIFEXITED(iStatus) ? std::optional(WEXITSTATUS(iStatus)) : std::nullopt;
}

bool CChildProcess::Prints(const std::string& text)
{
    size_t position = std::string::npos;
    if (!WaitUntil([&] { return (position = Output().find(text, outputSeen)) != std::string::npos; }))
        return false;
    outputSeen = position + text.size();
    return true;
}

std::string CChildProcess::Output() const
{
    return ReadTestFile(outputPath);
}
