/*
 * Turns a fault into a logged trace, a minidump and a closing message, and then ends the process.
 * `MyStackWalker` appends its lines to `szCrashText` between the handler's own. The same buffer
 * later holds the message, so the trace must be logged before that.
 */
#include "Common/App/CrashHandler.h"

#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Log/Log.h"
#include "Platform/Crash/MiniDump.h"

// Static, so it takes no room on the stack of the thread that faulted.
CText<8192> szCrashText;

namespace
{
constexpr std::pair<uint32_t, std::string_view> EXCEPTION_NAMES[] = {
    {FAULT_MISALIGNMENT, "Data Type Misalignment"},
    {FAULT_BREAKPOINT, "Breakpoint"},
    {FAULT_ACCESS_VIOLATION, "Access Violation"},
    {FAULT_ILLEGAL_INSTRUCTION, "Illegal Instruction"},
    {FAULT_ARRAY_BOUNDS, "Array Bounds Exceeded"},
    {FAULT_FLOAT_DIVIDE, "Floating Point Divide-by-Zero"},
    {FAULT_FLOAT_INVALID, "Floating Point Invalid Operation"},
    {FAULT_FLOAT_OVERFLOW, "Floating Point Overflow"},
    {FAULT_FLOAT_UNDERFLOW, "Floating Point Underflow"},
    {FAULT_INTEGER_DIVIDE, "Integer Divide-by-Zero"},
    {FAULT_INTEGER_OVERFLOW, "Integer Overflow"},
    {FAULT_PRIVILEGED_INSTRUCTION, "Privileged Instruction"},
    {FAULT_CPP_EXCEPTION, "Unhandled Microsoft C++ Exception"},
};

std::string_view GetExceptionName(uint32_t dwCode)
{
    for (const auto& [dwKnownCode, name] : EXCEPTION_NAMES)
        if (dwKnownCode == dwCode)
            return name;
    return "Unknown";
}
} // namespace

void InstallCrashHandler()
{
    // `InitEngine` does this first and the shutdown removes it last, so the steps between are
    // covered.
    SetFaultHandler(CrashHandler);
}

void RemoveCrashHandler()
{
    RestoreFaultHandlers();
}

void CrashHandler(const tagFAULT& fault)
{
    szCrashText.Assign("*** CRASH ***\nSignal ");
    szCrashText.Append(GetExceptionName(fault.dwCode));
    szCrashText.Append("\nTrace:\n");
    MyStackWalker().ShowCallstack(fault);
    // Logged before the dump is tried, so the trace does not depend on it. Passed as an argument,
    // since a percent sign in a symbol's name would be read as a format.
    Log(LOG_NORMAL, "\n%s", szCrashText.CStr());

    // Sets `szDumpPath`, which the message below names.
    WriteMiniDump(fault);

    szCrashText.Format("Sorry! Application has stopped unexpectedly, please send files:\n%s\n%s\nto: %s\nThank you.",
                       szLogPath.CStr(), szDumpPath.CStr(), AppInfo.szSupport.CStr());
    ExitAfterFault(AppInfo.szCode, szCrashText);
}

void WriteMiniDump(const tagFAULT& fault)
{
    szDumpPath = LocalFilePath(".dmp");
    if (WriteDumpFile(szDumpPath.CStr(), fault))
        Log(LOG_NORMAL, "Mini-dump written to %s", szDumpPath.CStr());
}
