/// Crash reports: a trace in the log, a minidump beside it, and a box that asks the player to send both.
#pragma once

#include "Common/Core/Strings/Text.h"
#include "Platform/Crash/StackWalker.h"

extern CText<8192> szCrashText;

/// Collects the trace, and nothing else, in `szCrashText`.
class MyStackWalker : public StackWalker
{
public:
    MyStackWalker() : StackWalker(WALK_SYMBOLS | WALK_LINES) {}

protected:
    void OnSymInit() override {}
    void OnLoadModule(std::string_view, uintptr_t) override {}
    void OnDbgHelpErr(std::string_view) override {}
    void OnOutput(std::string_view line) override { szCrashText.Append(line); }
};

void InstallCrashHandler();
void RemoveCrashHandler();

/// Ends the process with a non-zero status.
[[noreturn]] void CrashHandler(const tagFAULT& fault);
void WriteMiniDump(const tagFAULT& fault);
