/*
 * Writes straight to standard error, and learns from the kernel's process status and the linker's
 * symbols whether a debugger is attached and whether an address is the program's own.
 */
#include "Platform/System/Debug.h"

#include "Platform/System/Descriptor.h"

#include <SDL_keyboard.h>

#include <csignal>
#include <fstream>
#include <string>
#include <unistd.h>

// The linker marks both ends of the executable's code.
extern "C" const char __executable_start[];
extern "C" const char etext[];

namespace
{
bool IsDebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    int iTracer = 0;
    for (std::string word; status >> word;)
        if (word == "TracerPid:")
            status >> iTracer;
    return iTracer != 0;
}
} // namespace

void WriteDebugOutput(std::string_view text)
{
    WriteAll(STDERR_FILENO, text.data(), text.size());
}

void BreakIfShiftHeld()
{
    // With no debugger to catch it, SIGTRAP would by default end the program.
    if ((SDL_GetModState() & KMOD_LSHIFT) && IsDebuggerAttached())
        std::raise(SIGTRAP);
}

bool IsProgramCode(const void* pAddress)
{
    const auto address = reinterpret_cast<uintptr_t>(pAddress);
    // `etext` is the first address past the code, so it is excluded.
    return address >= reinterpret_cast<uintptr_t>(__executable_start) && address < reinterpret_cast<uintptr_t>(etext);
}
