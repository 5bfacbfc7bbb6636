/*
 * Reads the registers that the system saved in a `ucontext_t` and lays them out as a minidump's
 * context record. One of two sets of the same four functions is compiled, for x86-64 or for
 * AArch64; other processors stop the build. The pointer passed in must lead to a valid
 * `ucontext_t`, since it is cast unchecked.
 */
#include "Platform/Crash/Registers.h"

#include <array>
#include <cstring>

#include <ucontext.h>

namespace
{
const mcontext_t& Machine(const void* pContext)
{
    return static_cast<const ucontext_t*>(pContext)->uc_mcontext;
}

// Copies bytes, so the offset needs no alignment. The caller must see to it that the value fits in
// the record.
template <typename T>
void Store(std::span<uint8_t> record, size_t offset, const T& value)
{
    std::memcpy(&record[offset], &value, sizeof(value));
}
} // namespace

#if defined(__x86_64__)

uintptr_t GetInstructionPointer(const void* pContext)
{
    return Machine(pContext).gregs[REG_RIP];
}

uintptr_t GetStackPointer(const void* pContext)
{
    return Machine(pContext).gregs[REG_RSP];
}

uint16_t GetDumpArchitecture()
{
    return 9;
}

std::span<const uint8_t> GetDumpContext(const void* pContext)
{
    // The flags name the parts that are filled in. The rest of the static record stays zero.
    constexpr uint32_t CONTROL_AND_INTEGER = 0x00100003;
    constexpr size_t FLAGS_OFFSET = 48;
    constexpr size_t EFLAGS_OFFSET = 68;
    constexpr size_t REGISTERS_OFFSET = 120;
    // This is the order of the record, not that of `gregs`. REG_R8 at index 8 goes to 120 + 8 * 8
    // = 184, REG_RIP at index 16 to 248.
    constexpr std::array REGISTERS = {REG_RAX, REG_RCX, REG_RDX, REG_RBX, REG_RSP, REG_RBP, REG_RSI, REG_RDI, REG_R8,
                                      REG_R9,  REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15, REG_RIP};
    static std::array<uint8_t, 1232> record;

    const mcontext_t& machine = Machine(pContext);
    Store(record, FLAGS_OFFSET, CONTROL_AND_INTEGER);
    // The saved register has 64 bits, but its field has 32.
    Store(record, EFLAGS_OFFSET, static_cast<uint32_t>(machine.gregs[REG_EFL]));
    for (size_t i = 0; i < REGISTERS.size(); ++i)
        Store(record, REGISTERS_OFFSET + i * sizeof(greg_t), machine.gregs[REGISTERS[i]]);
    return record;
}

#elif defined(__aarch64__)

uintptr_t GetInstructionPointer(const void* pContext)
{
    return Machine(pContext).pc;
}

uintptr_t GetStackPointer(const void* pContext)
{
    return Machine(pContext).sp;
}

uint16_t GetDumpArchitecture()
{
    return 12;
}

std::span<const uint8_t> GetDumpContext(const void* pContext)
{
    constexpr uint32_t CONTROL_AND_INTEGER = 0x00400003;
    constexpr size_t STATE_OFFSET = 4;
    constexpr size_t REGISTERS_OFFSET = 8;
    constexpr size_t SP_OFFSET = 256;
    constexpr size_t PC_OFFSET = 264;
    static std::array<uint8_t, 912> record;

    const mcontext_t& machine = Machine(pContext);
    Store(record, 0, CONTROL_AND_INTEGER);
    Store(record, STATE_OFFSET, static_cast<uint32_t>(machine.pstate));
    // Copies the 31 general registers at once: 8 + 31 * 8 = 256, where the stack pointer follows.
    Store(record, REGISTERS_OFFSET, machine.regs);
    Store(record, SP_OFFSET, machine.sp);
    Store(record, PC_OFFSET, machine.pc);
    return record;
}

#else
#error "The crash kit does not know this processor's registers."
#endif
