/// The fixtures that every other one builds on, and the small tools that tests share.
#pragma once

#include "Platform/System/Clock.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

/// A fresh temporary folder as the working folder, with `XDG_DATA_HOME` in its "user", and a fresh `OSEnv`.
class CSandboxTest : public testing::Test
{
protected:
    CSandboxTest();
    ~CSandboxTest() override;

    std::filesystem::path folder;
};

/// The sandbox with a driven clock, the per-user folder, the log and the file layer (without archives).
class CCoreTest : public CSandboxTest
{
protected:
    CCoreTest();
    ~CCoreTest() override;

    CDrivenClock clock;
};

/// A path inside the source tree.
std::filesystem::path SourcePath(std::string_view relative);

/// Creates the folders as well.
void WriteTestFile(const std::filesystem::path& path, std::string_view content);
void WriteTestFile(const std::filesystem::path& path, std::span<const uint8_t> content);
/// Empty when the file is missing.
std::string ReadTestFile(const std::filesystem::path& path);
/// What the engine has logged so far.
std::string ReadLog();

/// Runs a shell command and returns what it prints. The test fails when the command does.
std::string RunTool(const std::string& command);

/// Waits in real time, for a device or another process; false when the condition has not held in two minutes.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition);
