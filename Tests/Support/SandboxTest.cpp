/*
 * Gives each test a temporary folder of its own and the shared engine globals in a known state.
 * The base fixture moves the process into that folder and rebuilds the environment, then the core
 * fixture opens the log and the file layer on top of it; teardown runs the other way round. The
 * free functions write and read files there and run programs.
 */
#include "Tests/Support/SandboxTest.h"

#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Files/XFile.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Strings/Strings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

CSandboxTest::CSandboxTest()
{
    std::string pattern = fs::temp_directory_path() / "qova-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        std::abort();
    folder = pattern;
    fs::current_path(folder);
    setenv("XDG_DATA_HOME", (folder / "user").c_str(), 1);

    // Rebuilt in place, after the variable is set, so that nothing from an earlier test is left in
    // the global.
    std::destroy_at(&OSEnv);
    std::construct_at(&OSEnv);
    AppInfo = {};
}

CSandboxTest::~CSandboxTest()
{
    // A process should not stand in a folder that is being removed, so it steps out first.
    fs::current_path(folder.parent_path());
    fs::remove_all(folder);
}

CCoreTest::CCoreTest()
{
    BuildLocalDir();
    CreateDirectoryChain(szLocalDir);
    szLogPath = LocalFilePath(".log.txt");
    pLog = std::make_unique<CLog>(szLogPath, LOG_STARTUP);
    pXFile = std::make_unique<CXFile>("", "");
}

CCoreTest::~CCoreTest()
{
    pXFile.reset();
    pLog.reset();
}

fs::path SourcePath(std::string_view relative)
{
    return fs::path(QOVA_SOURCE_DIR) / relative;
}

void WriteTestFile(const fs::path& path, std::string_view content)
{
    // Made absolute because a bare name such as "blocked" has an empty parent, which cannot be
    // created.
    fs::create_directories(fs::absolute(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

void WriteTestFile(const fs::path& path, std::span<const uint8_t> content)
{
    WriteTestFile(path, AsText(content));
}

std::string ReadTestFile(const fs::path& path)
{
    std::ostringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

std::string ReadLog()
{
    return ReadTestFile(szLogPath.View());
}

std::string RunTool(const std::string& command)
{
    std::string output;
    std::FILE* pPipe = popen(command.c_str(), "r");
    // An int keeps the byte 255 apart from EOF.
    for (int c = 0; pPipe && (c = std::fgetc(pPipe)) != EOF;)
        output += static_cast<char>(c);
    EXPECT_TRUE(pPipe && pclose(pPipe) == 0) << command << '\n' << output;
    return output;
}

bool WaitUntil(const std::function<bool()>& condition)
{
    for (const auto end = std::chrono::steady_clock::now() + 2min; std::chrono::steady_clock::now() < end;)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}
