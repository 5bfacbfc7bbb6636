/// The process's address space, read without the allocator and without the loader's lock.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct tagMAPPING
{
    uintptr_t begin = 0;
    uintptr_t end = 0;
    bool bReadable = false;
    bool bCode = false;
    std::string_view path;

    bool IsModule() const { return bCode && path.starts_with('/'); }
};

/// In the order of their addresses, with the neighbouring pieces of one file as one. Valid until the next call.
std::span<const tagMAPPING> ReadMemoryMap();
