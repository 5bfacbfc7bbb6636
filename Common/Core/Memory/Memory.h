/// The engine's allocator. The program's own `new` and `delete` come through here as well, and every call is counted
/// in `OSEnv.dwAllocs`. Its functions return null on failure, and blocks are 16-byte aligned.
#pragma once

#include "Platform/System/Handle.h"

#include <cstdint>
#include <span>

void* AllocMem(size_t size);
void* AllocMemZeroed(size_t size);
void* AllocMemAligned(size_t alignment, size_t size);
/// On failure the old block stays as it was.
void* ReallocMem(void* pBlock, size_t size);
void FreeMem(void* pBlock);
/// Null gives null.
char* DupString(const char* szText);

/// Owns an `AllocMem` block and knows its size. It is false when it has none.
class CMemBlock
{
public:
    CMemBlock() = default;
    CMemBlock(CMemBlock&& other) noexcept { *this = std::move(other); }
    CMemBlock& operator=(CMemBlock&& other) noexcept;

    static CMemBlock Alloc(size_t size);
    static CMemBlock AllocZeroed(size_t size);
    static CMemBlock CopyOf(std::span<const uint8_t> bytes);

    /// Keeps the contents, up to the smaller size. On failure nothing changes.
    bool Resize(size_t size);

    uint8_t* Data() const { return pData.get(); }
    size_t Size() const { return byteCount; }
    std::span<uint8_t> Bytes() const { return {pData.get(), byteCount}; }
    explicit operator bool() const { return pData != nullptr; }

private:
    CMemBlock(void* pBlock, size_t size);

    CHandle<uint8_t, FreeMem> pData;
    size_t byteCount = 0;
};

/// In bytes.
struct tagMEMSTATS
{
    uint32_t dwTotal = 0;
    uint32_t dwFree = 0;
    uint32_t dwUsed = 0;
    uint32_t dwUsed2 = 0;
    uint32_t dwPeak = 0;
    uint32_t dwPeak2 = 0;
};

constexpr double ToMebibytes(uint32_t dwBytes)
{
    return dwBytes / 0x1p20;
}

/// The nominal figures of the general heap, which the system does not let us measure cheaply.
const tagMEMSTATS& GetMemStats();

/// For platforms that can list their heap; this one has nothing to list.
void DumpMemStats();
