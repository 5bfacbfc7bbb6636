/*
 * Two lists hold the registered ranges, one for pieces in use and one for free pieces. Allocation
 * takes the first free region that fits, cuts off what it does not need and moves the rest of the
 * node to the used list; freeing puts it back in address order and joins it with its neighbours.
 * Only the bookkeeping is here: the memory itself is touched by nothing but the copy in
 * `ReallocMemRegion`. No lock is taken, so callers must not overlap.
 */
#include "Common/Core/Memory/MemRegions.h"

#include "Common/Core/Log/Log.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <list>

namespace
{
using CRegions = std::list<tagMEMREGION>;

CRegions usedRegions;
CRegions freeRegions; ///< Sorted by address.

CRegions::iterator FindUsed(const void* pAddress)
{
    return std::ranges::find(usedRegions, pAddress, &tagMEMREGION::pAddress);
}

/// Cuts a free region in two, and returns the second part.
CRegions::iterator SplitFree(CRegions::iterator region, uint32_t dwFront)
{
    // Built before the front shrinks: 100 bytes cut at 30 leave 30 in front and 70 behind, whose
    // address and offset are both 30 further on.
    const tagMEMREGION rest = {region->dwType, region->pAddress + dwFront, region->dwOffset + dwFront,
                               region->dwSize - dwFront};
    region->dwSize = dwFront;
    return freeRegions.insert(std::next(region), rest);
}

void MergeWithNext(CRegions::iterator region)
{
    const auto next = std::next(region);
    // The offsets must run on as well as the addresses, since a region has a single offset for its
    // whole length.
    if (next == freeRegions.end() || next->dwType != region->dwType ||
        next->pAddress != region->pAddress + region->dwSize || next->dwOffset != region->dwOffset + region->dwSize)
        return;
    region->dwSize += next->dwSize;
    freeRegions.erase(next);
}

void InsertFree(const tagMEMREGION& added)
{
    const auto after =
        std::ranges::find_if(freeRegions, [&](const tagMEMREGION& other) { return other.pAddress > added.pAddress; });
    const auto region = freeRegions.insert(after, added);
    // The next region is joined first, so that the previous one can then absorb both. That second
    // merge may erase `region`.
    MergeWithNext(region);
    if (region != freeRegions.begin())
        MergeWithNext(std::prev(region));
}

uint32_t TotalSize(const CRegions& regions)
{
    uint32_t dwTotal = 0;
    for (const tagMEMREGION& region : regions)
        dwTotal += region.dwSize;
    return dwTotal;
}
} // namespace

void InitMemRegions()
{
    usedRegions.clear();
    freeRegions.clear();
}

void ShutdownMemRegions()
{
    // The ranges belong to whoever registered them, so there is nothing to give back.
}

void AddMemRegion(uint32_t dwType, void* pAddress, uint32_t dwSize, uint32_t dwOffset)
{
    InsertFree({dwType, static_cast<uint8_t*>(pAddress), dwOffset, dwSize});
}

void* AllocMemRegion(uint32_t dwType, uint32_t dwSize, uint32_t dwAlignment, uint32_t* pdwOffset)
{
    const uintptr_t mask = std::max(dwAlignment, 1u) - 1;
    for (auto region = freeRegions.begin(); region != freeRegions.end(); ++region)
    {
        // The bytes up to the next aligned address: at 0x1004 with an alignment of 16, the mask is
        // 15 and 12 are skipped. The sum below is 64 bits wide so that it cannot wrap.
        const auto dwSkipped = static_cast<uint32_t>(-reinterpret_cast<uintptr_t>(region->pAddress) & mask);
        if (region->dwType != dwType || uint64_t{dwSkipped} + dwSize > region->dwSize)
            continue;

        // The skipped front stays free, and the search goes on with the aligned part.
        if (dwSkipped > 0)
            region = SplitFree(region, dwSkipped);
        if (region->dwSize > dwSize)
            SplitFree(region, dwSize);
        // Splicing moves the node itself, so `region` stays valid for the reads below.
        usedRegions.splice(usedRegions.begin(), freeRegions, region);
        if (pdwOffset)
            *pdwOffset = region->dwOffset;
        return region->pAddress;
    }
    return nullptr;
}

void FreeMemRegion(const void* pAddress)
{
    const auto region = FindUsed(pAddress);
    if (region == usedRegions.end())
        return;
    InsertFree(*region);
    usedRegions.erase(region);
}

void* ReallocMemRegion(uint32_t dwType, const void* pOld, uint32_t dwSize, uint32_t dwAlignment, uint32_t* pdwOffset)
{
    if (dwSize == 0)
    {
        FreeMemRegion(pOld);
        return nullptr;
    }

    // This iterator survives the allocation, because list nodes do not move. Old and new regions
    // exist side by side until the copy is done, so even shrinking needs room for a second region.
    const auto old = FindUsed(pOld);
    void* pNew = AllocMemRegion(dwType, dwSize, dwAlignment, pdwOffset);
    if (!pNew || !pOld)
        return pNew;
    if (old == usedRegions.end())
    {
        // "%p" brings its own "0x" and writes null as "(nil)".
        Log(LOG_NORMAL, "Memory error at 0x%" PRIxPTR "!", reinterpret_cast<uintptr_t>(pOld));
        return pNew;
    }
    std::memcpy(pNew, pOld, std::min(dwSize, old->dwSize));
    FreeMemRegion(pOld);
    return pNew;
}

tagREGIONSTATS GetMemRegionStats()
{
    return {TotalSize(usedRegions), TotalSize(freeRegions)};
}
