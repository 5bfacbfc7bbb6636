/// The run's log file. Every message also goes to the debugger output.
#pragma once

#include "Common/Core/Strings/Text.h"
#include "Platform/System/Handle.h"

#include <cstdint>
#include <memory>

constexpr uint32_t LOG_ERROR = 0; ///< Also shown as a notice.
constexpr uint32_t LOG_DUMP = 2;
constexpr uint32_t LOG_NORMAL = 3;
constexpr uint32_t LOG_STARTUP = 4;

/// The file is closed after each message, so that a crash loses none. Writing neither allocates nor locks.
class CLog : CPinned
{
public:
    /// Starts a new file. Messages above the level are dropped.
    CLog(std::string_view path, uint32_t dwMaxLevel);
    ~CLog();

    PRINTF_FORMAT(3, 4) void Printf(uint32_t dwMessageLevel, const char* szFormat, ...);
    PRINTF_FORMAT(3, 0) void PrintfV(uint32_t dwMessageLevel, const char* szFormat, va_list args);
    /// Logs the message and shows it in a system error box.
    PRINTF_FORMAT(2, 3) void Error(const char* szFormat, ...);
    /// Appends the text as it is, without a line break.
    void Write(std::string_view text) const;

private:
    PRINTF_FORMAT(2, 0) void WriteLine(const char* szFormat, va_list args);

    uint32_t dwLevel;
    CPath szPath;
    CText<4096> szMessage;
};

extern std::unique_ptr<CLog> pLog;

/// `CLog::Printf` on the log, when there is one.
PRINTF_FORMAT(2, 3) void Log(uint32_t dwLevel, const char* szFormat, ...);

/// Logs a text as it is, at the normal level.
void LogText(std::string_view text);

/// The line of every file that the program could not write.
void LogSaveFailure(std::string_view path);
