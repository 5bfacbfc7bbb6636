/*
 * A pool is set up in the caller's block with three callbacks: `GrowPool` for more room from the C
 * heap, and two handlers that trace errors. The allocation functions only forward to the pool, and
 * statistics are read from it on demand.
 */
#include "Common/Core/Memory/FontPool.h"

#include "Platform/Pool/Pool.h"
#include "Platform/System/Debug.h"

#include <algorithm>
#include <cstdlib>

namespace
{
void* GrowPool(size_t size)
{
    // `MoreCore` reports failure as `NO_CORE`, which is not null and would pass for a block if it
    // went through unchanged.
    void* pBlock = MoreCore(size);
    return pBlock == NO_CORE ? nullptr : pBlock;
}
} // namespace

CPool* CreatePool(std::span<uint8_t> block)
{
    return CPool::Create(block, {GrowPool, OnHeapCorruption, OnHeapMisuse});
}

void DestroyPool(CPool* pPool)
{
    if (pPool)
        pPool->Destroy();
}

void* PoolAlloc(CPool& pool, size_t size)
{
    return pool.Alloc(size);
}

void* PoolAllocAligned(CPool& pool, size_t alignment, size_t size)
{
    return pool.Alloc(size, alignment);
}

void* PoolRealloc(CPool& pool, void* pBlock, size_t size)
{
    return pool.Realloc(pBlock, size);
}

void PoolFree(CPool& pool, void* pBlock)
{
    pool.Free(pBlock);
}

const tagMEMSTATS& GetPoolStats(const CPool& pool)
{
    // All pools share this record, so the next call changes what an earlier reference reads.
    static tagMEMSTATS stats;
    const tagPOOLUSAGE usage = pool.GetUsage();
    stats.dwTotal = static_cast<uint32_t>(usage.total);
    stats.dwUsed = stats.dwUsed2 = static_cast<uint32_t>(usage.used);
    stats.dwFree = stats.dwTotal - stats.dwUsed;
    stats.dwPeak = stats.dwPeak2 = std::max(stats.dwPeak, stats.dwUsed);
    return stats;
}

void* MoreCore(size_t size)
{
    static void* pTop = NO_CORE;
    if (size == 0)
        return pTop;
    auto* pBlock = static_cast<uint8_t*>(std::malloc(size));
    if (!pBlock)
        return NO_CORE;
    // One past the block's last byte. A failed allocation returns before this, so the previous end
    // stays.
    pTop = pBlock + size;
    return pBlock;
}

void OnHeapCorruption()
{
    DebugTrace("Memory corruption detected!");
    BreakIfShiftHeld();
}

void OnHeapMisuse()
{
    DebugTrace("Memory usage error detected!");
    BreakIfShiftHeld();
}

void DebugTrace([[maybe_unused]] const char* szText)
{
#ifndef NDEBUG
    WriteDebugOutput(szText);
    WriteDebugOutput("\n");
#endif
}
