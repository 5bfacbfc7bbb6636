/*
 * Formats each message into one member buffer, then sends it to the debugger output and appends it
 * to the file. The free functions forward to pLog and drop the message while there is none.
 */
#include "Common/Core/Log/Log.h"

#include "Common/Core/Services/Messages.h"
#include "Platform/System/Clock.h"
#include "Platform/System/Debug.h"
#include "Platform/System/Disk.h"

std::unique_ptr<CLog> pLog;

namespace
{
CText<32> CalendarText()
{
    const std::tm now = GetLocalTime();
    CText<32> szTime;
    std::strftime(szTime.Buffer().data(), szTime.Buffer().size(), "%a %b %e %H:%M:%S %Y", &now);
    return szTime;
}
} // namespace

CLog::CLog(std::string_view path, uint32_t dwMaxLevel) : dwLevel(dwMaxLevel), szPath(SpellAsOnDisk(path))
{
    // Writing only appends, so the previous run's file has to go first.
    DeleteDiskFile(szPath);
    // Using the log's own maximum level gets this line past the filter at any setting.
    Printf(dwLevel, "--- Log started on %s ---", CalendarText().CStr());
}

CLog::~CLog()
{
    Printf(dwLevel, "--- Log stopped on %s ---", CalendarText().CStr());
}

void CLog::Printf(uint32_t dwMessageLevel, const char* szFormat, ...)
{
    va_list args;
    va_start(args, szFormat);
    PrintfV(dwMessageLevel, szFormat, args);
    va_end(args);
}

void CLog::PrintfV(uint32_t dwMessageLevel, const char* szFormat, va_list args)
{
    if (dwMessageLevel > dwLevel)
        return;
    WriteLine(szFormat, args);
    if (dwMessageLevel == LOG_ERROR)
        ShowNotice(szMessage);
}

void CLog::Error(const char* szFormat, ...)
{
    va_list args;
    va_start(args, szFormat);
    // This skips the level check, so such an error is logged whatever the maximum is.
    WriteLine(szFormat, args);
    va_end(args);
    ShowPlatformMessageBox(szMessage, MSGBOX_ERROR, MSGBOX_OK, nullptr);
}

void CLog::Write(std::string_view text) const
{
    WriteDebugOutput(text);
    AppendDiskFile(szPath.CStr(), text);
}

void CLog::WriteLine(const char* szFormat, va_list args)
{
    szMessage.FormatV(szFormat, args);
    // Gives up the last character of an overlong message so that the line break still fits.
    szMessage.Truncate(szMessage.MAX_LENGTH - 1);
    szMessage.Append('\n');
    Write(szMessage);
}

void Log(uint32_t dwLevel, const char* szFormat, ...)
{
    if (!pLog)
        return;
    va_list args;
    va_start(args, szFormat);
    pLog->PrintfV(dwLevel, szFormat, args);
    va_end(args);
}

void LogText(std::string_view text)
{
    // The text goes in as an argument, so percent signs in it are not taken for formats. The
    // precision stands in for a terminator, which a view need not have.
    Log(LOG_NORMAL, "%.*s", static_cast<int>(text.size()), text.empty() ? "" : text.data());
}

void LogSaveFailure(std::string_view path)
{
    Log(LOG_NORMAL, "Could NOT save %s!", CPath(path).CStr());
}
