/// Traces a crashed thread's stack, with the function, file and line of each frame. It neither allocates nor locks.
#pragma once

#include "Platform/Crash/Fault.h"

#include <string_view>

/// Bits of a walker's options.
constexpr uint32_t WALK_SYMBOLS = 0x01; ///< Name the functions.
constexpr uint32_t WALK_LINES = 0x02;   ///< Name the files and lines.

/// What is unknown is empty.
struct tagSTACKENTRY
{
    uintptr_t address = 0;
    std::string_view module;
    std::string_view function;
    std::string_view file;
    int iLine = 0;
};

/// Everything that it has to say goes through `OnOutput`, a line at a time.
class StackWalker : CPinned
{
public:
    explicit StackWalker(uint32_t dwWalkOptions) : dwOptions(dwWalkOptions) {}
    virtual ~StackWalker() = default;

    /// Only from the fault's handler, on its thread.
    void ShowCallstack(const tagFAULT& fault);

protected:
    virtual void OnSymInit();
    virtual void OnLoadModule(std::string_view path, uintptr_t base);
    virtual void OnCallstackEntry(const tagSTACKENTRY& entry);
    virtual void OnDbgHelpErr(std::string_view message);
    virtual void OnOutput(std::string_view line);

    uint32_t dwOptions;

private:
    friend class CSymbolReader;
};
