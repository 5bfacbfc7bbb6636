/// Catches what would end the program, fatal signals and uncaught exceptions, and hands it to one handler.
///
/// The crashed code may hold any lock, the allocator's included, so a handler must neither allocate nor lock.
#pragma once

#include "Platform/Shell/CommandLine.h"
#include "Platform/System/Handle.h"

#include <cstdint>

constexpr uint32_t FAULT_UNKNOWN = 0;
constexpr uint32_t FAULT_MISALIGNMENT = 0x80000002;
constexpr uint32_t FAULT_BREAKPOINT = 0x80000003;
constexpr uint32_t FAULT_ACCESS_VIOLATION = 0xc0000005;
constexpr uint32_t FAULT_ILLEGAL_INSTRUCTION = 0xc000001d;
constexpr uint32_t FAULT_ARRAY_BOUNDS = 0xc000008c;
constexpr uint32_t FAULT_FLOAT_DIVIDE = 0xc000008e;
constexpr uint32_t FAULT_FLOAT_INVALID = 0xc0000090;
constexpr uint32_t FAULT_FLOAT_OVERFLOW = 0xc0000091;
constexpr uint32_t FAULT_FLOAT_UNDERFLOW = 0xc0000093;
constexpr uint32_t FAULT_INTEGER_DIVIDE = 0xc0000094;
constexpr uint32_t FAULT_INTEGER_OVERFLOW = 0xc0000095;
constexpr uint32_t FAULT_PRIVILEGED_INSTRUCTION = 0xc0000096;
constexpr uint32_t FAULT_CPP_EXCEPTION = 0xe06d7363;

struct tagFAULT
{
    uint32_t dwCode = FAULT_UNKNOWN;
    int iSignal = 0;
    uintptr_t instruction = 0;      ///< Where the thread was.
    uintptr_t address = 0;          ///< What it could not reach.
    const void* pContext = nullptr; ///< The system's record of its registers.
};

/// Runs on the thread that crashed and must not return. One that hangs is cut short after some seconds.
using PFNFAULT = void (*)(const tagFAULT& fault);

/// Gives the thread that makes it a stack for the handler, so that even a stack overflow is reported.
class CFaultStack : CPinned
{
public:
    CFaultStack();
    ~CFaultStack();

private:
    struct tagSTACK;
    std::unique_ptr<tagSTACK> pStack;
};

/// Also gives the calling thread a `CFaultStack`. `RestoreFaultHandlers` brings back all that was there before.
void SetFaultHandler(PFNFAULT pfnHandler);
void RestoreFaultHandlers();

/// For a handler's steps that read damaged memory: a further fault inside the function only ends the function.
void RunGuarded(void (*pfnStep)(void* pArgument), void* pArgument);

/// Ends the process with a non-zero status, running no destructor. The text goes to standard error and, where there is
/// a display, into a message box. A fresh image of the program shows that, since this one cannot be trusted to.
[[noreturn]] void ExitAfterFault(std::string_view title, std::string_view text);

/// The fresh image's side: shows the box and returns true when the command line is that of `ExitAfterFault`.
bool ShowFaultBox(const CCommandLine& commandLine);
