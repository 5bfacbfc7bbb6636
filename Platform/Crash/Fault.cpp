/*
 * Routes seven fatal signals and `std::terminate` into one handler and ends the process
 * afterwards. `SetFaultHandler` installs `OnSignal` and `OnTerminate`; both fill a `tagFAULT` and
 * pass it to `HandleFault`, where the first thread to arrive claims `faultingThread` and runs
 * `pfnFault`. A handler can put risky steps into `RunGuarded` and finish with `ExitAfterFault`,
 * which replaces the process with a new run of the same program. There `ShowFaultBox` looks for
 * the two options and shows their text.
 */
#include "Platform/Crash/Fault.h"

#include "Platform/Crash/Registers.h"
#include "Platform/Shell/Desktop.h"
#include "Platform/Shell/SessionEnd.h"
#include "Platform/Shell/Window.h"
#include "Platform/System/Debug.h"
#include "Platform/System/Process.h"

#include <array>
#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <exception>

#include <ucontext.h>
#include <unistd.h>

namespace
{
constexpr unsigned HANDLER_SECONDS = 30;
constexpr std::string_view TITLE_OPTION = "-faulttitle";
constexpr std::string_view TEXT_OPTION = "-faulttext";

constexpr std::array FATAL_SIGNALS = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGABRT, SIGSYS};

struct tagSIGNALCAUSE
{
    int iSignal;
    std::optional<int> iCause; ///< None matches every cause.
    uint32_t dwCode;
};

// The first matching row wins, so a row for one cause must stand before its signal's open row.
// SIGBUS with BUS_ADRALN gives FAULT_MISALIGNMENT, with another cause FAULT_ACCESS_VIOLATION.
// SIGABRT has no row and gives FAULT_UNKNOWN.
constexpr tagSIGNALCAUSE SIGNAL_CAUSES[] = {
    {SIGSEGV, SEGV_BNDERR, FAULT_ARRAY_BOUNDS},
    {SIGSEGV, {}, FAULT_ACCESS_VIOLATION},
    {SIGBUS, BUS_ADRALN, FAULT_MISALIGNMENT},
    {SIGBUS, {}, FAULT_ACCESS_VIOLATION},
    {SIGILL, ILL_PRVOPC, FAULT_PRIVILEGED_INSTRUCTION},
    {SIGILL, ILL_PRVREG, FAULT_PRIVILEGED_INSTRUCTION},
    {SIGILL, {}, FAULT_ILLEGAL_INSTRUCTION},
    {SIGFPE, FPE_INTDIV, FAULT_INTEGER_DIVIDE},
    {SIGFPE, FPE_INTOVF, FAULT_INTEGER_OVERFLOW},
    {SIGFPE, FPE_FLTDIV, FAULT_FLOAT_DIVIDE},
    {SIGFPE, FPE_FLTOVF, FAULT_FLOAT_OVERFLOW},
    {SIGFPE, FPE_FLTUND, FAULT_FLOAT_UNDERFLOW},
    {SIGFPE, FPE_FLTINV, FAULT_FLOAT_INVALID},
    {SIGFPE, FPE_FLTSUB, FAULT_ARRAY_BOUNDS},
    {SIGTRAP, {}, FAULT_BREAKPOINT},
};

PFNFAULT pfnFault = nullptr;
bool bHasDisplay = false;
std::array<struct sigaction, FATAL_SIGNALS.size()> previousActions;
std::terminate_handler pfnPreviousTerminate = nullptr;
std::optional<CFaultStack> mainStack;
COwnProcess ownProcess;

// Zero until the first fault, then the id of the reporting thread for the rest of the process's
// life.
std::atomic<pid_t> faultingThread = 0;
sigjmp_buf* volatile pGuard = nullptr;

uint32_t ToFaultCode(int iSignal, int iCause)
{
    for (const tagSIGNALCAUSE& row : SIGNAL_CAUSES)
        if (row.iSignal == iSignal && row.iCause.value_or(iCause) == iCause)
            return row.dwCode;
    return FAULT_UNKNOWN;
}

/// Only the first fault is reported. Another thread's waits for the end, and one in the handler itself is the end.
[[noreturn]] void HandleFault(const tagFAULT& fault)
{
    ownProcess.ExitIfCopy();
    pid_t owner = 0;
    // On failure the exchange stores the current owner in `owner`, which the next branch compares
    // with this thread.
    if (faultingThread.compare_exchange_strong(owner, gettid()))
    {
        // SIGALRM, by its default action, ends a handler that hangs.
        alarm(HANDLER_SECONDS);
        pfnFault(fault);
    }
    else if (owner != gettid())
        sleep(HANDLER_SECONDS);
    else if (pGuard)
        siglongjmp(*pGuard, 1);
    _exit(EXIT_FAILURE);
}

void OnSignal(int iSignal, siginfo_t* pInfo, void* pContext)
{
    // A positive code comes from the kernel. After `kill` the code is 0 and `si_addr` shares its
    // bytes with the sender's id, so the address is left at 0.
    const bool bFromProcessor = pInfo->si_code > 0;
    HandleFault({.dwCode = ToFaultCode(iSignal, pInfo->si_code),
                 .iSignal = iSignal,
                 .instruction = GetInstructionPointer(pContext),
                 .address = bFromProcessor ? reinterpret_cast<uintptr_t>(pInfo->si_addr) : 0,
                 .pContext = pContext});
}

/// Nothing has been unwound yet, so the stack still leads to the throw.
void OnTerminate()
{
    ucontext_t context{};
    getcontext(&context);
    // The instruction is the return address less one, which lies inside the call. libbacktrace
    // reports callers in the same form, so `StackWalker` can find it in its trace.
    HandleFault({.dwCode = std::current_exception() ? FAULT_CPP_EXCEPTION : FAULT_UNKNOWN,
                 .iSignal = SIGABRT,
                 .instruction = reinterpret_cast<uintptr_t>(__builtin_return_address(0)) - 1,
                 .pContext = &context});
}

// Builds "name=value" without allocating and cuts a long value. With N = 512 and the 11 characters
// of `-faulttitle`, the '=' is at index 11 and at most 499 characters follow, so index 511 stays
// the terminating zero.
template <size_t N>
std::array<char, N> MakeArgument(std::string_view name, std::string_view value)
{
    std::array<char, N> argument{};
    argument[name.copy(argument.data(), name.size())] = '=';
    value.copy(&argument[name.size() + 1], N - name.size() - 2);
    return argument;
}
} // namespace

struct CFaultStack::tagSTACK
{
    stack_t previous;
    std::array<uint8_t, 512 * 1024> bytes;
};

CFaultStack::CFaultStack() : pStack(std::make_unique_for_overwrite<tagSTACK>())
{
    // An alternate stack belongs to the thread that sets it, so the object must be made and
    // destroyed on the same thread.
    const stack_t stack{.ss_sp = pStack->bytes.data(), .ss_flags = 0, .ss_size = pStack->bytes.size()};
    sigaltstack(&stack, &pStack->previous);
}

CFaultStack::~CFaultStack()
{
    sigaltstack(&pStack->previous, nullptr);
}

void SetFaultHandler(PFNFAULT pfnHandler)
{
    // Without this, a second call would save `OnSignal` itself as the previous action.
    RestoreFaultHandlers();
    pfnFault = pfnHandler;
    ownProcess.Mark();
    bHasDisplay = HasDisplay();
    mainStack.emplace();

    struct sigaction action = {};
    action.sa_sigaction = OnSignal;
    // SA_ONSTACK lets the handler run after a stack overflow. SA_NODEFER lets a second fault of
    // the same signal reach `OnSignal`, on which `RunGuarded` depends.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    for (size_t i = 0; i < FATAL_SIGNALS.size(); ++i)
        sigaction(FATAL_SIGNALS[i], &action, &previousActions[i]);
    pfnPreviousTerminate = std::set_terminate(OnTerminate);
}

void RestoreFaultHandlers()
{
    // A null `pfnFault` means that nothing is installed and no previous actions were saved.
    if (!pfnFault)
        return;
    std::set_terminate(pfnPreviousTerminate);
    for (size_t i = 0; i < FATAL_SIGNALS.size(); ++i)
        sigaction(FATAL_SIGNALS[i], &previousActions[i], nullptr);
    mainStack.reset();
    pfnFault = nullptr;
}

void RunGuarded(void (*pfnStep)(void* pArgument), void* pArgument)
{
    // There is one guard, so calls must not nest: the inner one would clear `pGuard` for the
    // outer. A jump back here runs no destructors of the step.
    static sigjmp_buf guard;
    pGuard = &guard;
    if (sigsetjmp(guard, 1) == 0)
        pfnStep(pArgument);
    pGuard = nullptr;
}

void ExitAfterFault(std::string_view title, std::string_view text)
{
    WriteDebugOutput(text);
    WriteDebugOutput("\n");
    // A display that has gone would keep the box from the player all the same, or leave it alone on the desktop.
    if (bHasDisplay && !IsDisplayLost())
    {
        // A pending alarm survives `execl` and would close the message box.
        alarm(0);
        const auto titleArgument = MakeArgument<512>(TITLE_OPTION, title);
        const auto textArgument = MakeArgument<4096>(TEXT_OPTION, text);
        execl("/proc/self/exe", program_invocation_name, titleArgument.data(), textArgument.data(), nullptr);
    }
    _exit(EXIT_FAILURE);
}

bool ShowFaultBox(const CCommandLine& commandLine)
{
    const tagOPTION* pTitle = commandLine.Find(TITLE_OPTION);
    const tagOPTION* pText = commandLine.Find(TEXT_OPTION);
    if (!pTitle || !pText)
        return false;
    ShowSystemMessageBox({pTitle->value.value_or(""), pText->value.value_or("")});
    return true;
}
