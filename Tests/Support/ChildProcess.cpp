#include "Tests/Support/ChildProcess.h"

#include "Platform/System/Process.h"
#include "Tests/Support/SandboxTest.h"

#include <csignal>
#include <cstdlib>

#include <sys/wait.h>

CChildProcess::CChildProcess(const std::string& command)
{
    static int iChildren = 0;
    outputPath = std::filesystem::absolute("child" + std::to_string(++iChildren) + ".txt");

    // The tests send it signals that a test started in the background or under "nohup" would pass on ignored.
    const std::string arguments[] = {"sh", "-c", "exec " + command + " >'" + outputPath + "' 2>&1"};
    const std::optional<int> child = SpawnProcess(arguments, {.bDefaultSignals = true});
    EXPECT_TRUE(child) << command;
    pid = child.value_or(0);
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

void RunInFreshCopy(const std::function<void()>& body)
{
    // The copy knows itself by the name of the test that it is to run.
    constexpr const char* COPY_VARIABLE = "KETL_TEST_COPY";
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test.test_suite_name()) + '.' + test.name();
    if (const char* szCopyOf = std::getenv(COPY_VARIABLE); szCopyOf && szCopyOf == name)
        return body();

    // The copy runs the one test whole, whichever share of the tests this program was given to run.
    CChildProcess copy("env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX " + std::string(COPY_VARIABLE) + "='" + name +
                       "' '" + GetExecutablePath() + "' --gtest_filter='" + name + "'");
    EXPECT_EQ(copy.Wait(), 0) << copy.Output();
}
