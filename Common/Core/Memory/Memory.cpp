/*
 * Blocks come from the C heap and go back to it under `mutexAlloc`, which each allocation function
 * holds until it returns. `DupString` and `CMemBlock` build on those functions without locking, as
 * the mutex is not recursive.
 */
#include "Common/Core/Memory/Memory.h"

#include "Common/Core/Memory/Mutex.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr size_t ALIGNMENT = 16;
static_assert(alignof(std::max_align_t) >= ALIGNMENT, "the C heap's own alignment is relied on");

constexpr uint32_t NOMINAL_HEAP_SIZE = 0x20000000;
constexpr tagMEMSTATS memStats = {.dwTotal = NOMINAL_HEAP_SIZE, .dwFree = NOMINAL_HEAP_SIZE};

/// No heap has this much, and rounding it up cannot overflow.
constexpr size_t MAX_BLOCK_SIZE = PTRDIFF_MAX / 2;

// The caller must keep the result in a named variable, since its destructor is what unlocks.
auto LockAllocator()
{
    mutexAlloc.Lock();
    return CScopeExit([] { mutexAlloc.Unlock(); });
}
} // namespace

void* AllocMem(size_t size)
{
    const auto lock = LockAllocator();
    // A size of 0 becomes 1, so that null can only mean failure.
    return size <= MAX_BLOCK_SIZE ? std::malloc(std::max<size_t>(size, 1)) : nullptr;
}

void* AllocMemZeroed(size_t size)
{
    const auto lock = LockAllocator();
    return size <= MAX_BLOCK_SIZE ? std::calloc(std::max<size_t>(size, 1), 1) : nullptr;
}

void* AllocMemAligned(size_t alignment, size_t size)
{
    const auto lock = LockAllocator();
    if (size > MAX_BLOCK_SIZE || alignment > MAX_BLOCK_SIZE || !std::has_single_bit(alignment))
        return nullptr;
    alignment = std::max(alignment, ALIGNMENT);
    // `aligned_alloc` is given a multiple of the alignment, at least one unit even for size 0.
    // With 16, a size of 20 becomes 32, and an exact 32 becomes 48.
    return std::aligned_alloc(alignment, (size / alignment + 1) * alignment);
}

void* ReallocMem(void* pBlock, size_t size)
{
    const auto lock = LockAllocator();
    // At least 1, because `realloc` with 0 may free the block and return null, which would look
    // like a failure that kept it.
    return size <= MAX_BLOCK_SIZE ? std::realloc(pBlock, std::max<size_t>(size, 1)) : nullptr;
}

void FreeMem(void* pBlock)
{
    const auto lock = LockAllocator();
    std::free(pBlock);
}

char* DupString(const char* szText)
{
    if (!szText)
        return nullptr;
    const size_t size = std::strlen(szText) + 1;
    void* pCopy = AllocMem(size);
    return static_cast<char*>(pCopy ? std::memcpy(pCopy, szText, size) : nullptr);
}

CMemBlock::CMemBlock(void* pBlock, size_t size) : pData(static_cast<uint8_t*>(pBlock)), byteCount(pBlock ? size : 0) {}

CMemBlock& CMemBlock::operator=(CMemBlock&& other) noexcept
{
    pData = std::move(other.pData);
    byteCount = std::exchange(other.byteCount, 0);
    return *this;
}

CMemBlock CMemBlock::Alloc(size_t size)
{
    return {AllocMem(size), size};
}

CMemBlock CMemBlock::AllocZeroed(size_t size)
{
    return {AllocMemZeroed(size), size};
}

CMemBlock CMemBlock::CopyOf(std::span<const uint8_t> bytes)
{
    // Empty input still gets a block, so the copy is true with a size of 0.
    CMemBlock copy = Alloc(bytes.size());
    if (copy)
        std::ranges::copy(bytes, copy.Data());
    return copy;
}

bool CMemBlock::Resize(size_t size)
{
    void* pMoved = ReallocMem(pData.get(), size);
    if (!pMoved)
        return false;
    // `realloc` has already disposed of the old block, so the handle must let go of it before the
    // assignment, or it would be freed twice.
    static_cast<void>(pData.release());
    *this = {pMoved, size};
    return true;
}

const tagMEMSTATS& GetMemStats()
{
    return memStats;
}

void DumpMemStats() {}
