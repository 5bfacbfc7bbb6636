/// What the crash kit knows of the processor. A context is that of a `tagFAULT`.
#pragma once

#include <cstdint>
#include <span>

uintptr_t GetInstructionPointer(const void* pContext);
uintptr_t GetStackPointer(const void* pContext);

/// The processor's number in a minidump.
uint16_t GetDumpArchitecture();
/// The registers as a minidump's context record; valid until the next call.
std::span<const uint8_t> GetDumpContext(const void* pContext);
