/*
 * Hands out blocks from segments of memory: the first lies in the block given to `Create`, behind
 * the pool object itself, and later ones come from the growth hook. Each segment is a row of
 * chunks, a header and then its payload, linked to the neighbours by size and by `pBefore`.
 * `Alloc` takes the first free chunk that fits and splits off the excess; `Free` merges neighbours
 * again. Nothing here locks, so calls on one pool must not overlap.
 */
#include "Platform/Pool/Pool.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
// `CheckedChunk` takes a state other than these two for corruption.
constexpr uint32_t CHUNK_USED = 0x55534544;
constexpr uint32_t CHUNK_FREE = 0x46524545;
constexpr size_t MIN_GROWTH = size_t{256} * 1024;
/// Far below the size at which a sum of sizes could overflow.
constexpr size_t MAX_REQUEST = SIZE_MAX / 4;

// The alignment must be a power of two: 20 aligned to 16 gives 32, and 32 stays 32.
constexpr size_t AlignUp(size_t value, size_t alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}

uint8_t* AlignUp(uint8_t* pAddress, size_t alignment)
{
    const auto address = reinterpret_cast<uintptr_t>(pAddress);
    return pAddress + (AlignUp(address, alignment) - address);
}
} // namespace

/// The header of a block. Chunks tile a segment, the last being empty and always in use; free ones are also listed.
struct alignas(CPool::ALIGNMENT) CPool::tagCHUNK
{
    uint8_t* Payload() { return reinterpret_cast<uint8_t*>(this + 1); }
    tagCHUNK* After() { return reinterpret_cast<tagCHUNK*>(Payload() + size); }

    void AbsorbNext()
    {
        // The size must grow first, so that `After()` below is the chunk beyond the absorbed one.
        size += sizeof(tagCHUNK) + After()->size;
        After()->pBefore = this;
    }

    tagCHUNK* pBefore = nullptr;
    size_t size = 0; ///< Of the payload.
    uint32_t dwState = CHUNK_USED;
    tagCHUNK* pPrevFree = nullptr;
    tagCHUNK* pNextFree = nullptr;
};

struct alignas(CPool::ALIGNMENT) CPool::tagSEGMENT
{
    tagSEGMENT* pNext = nullptr;
    const uint8_t* pEnd = nullptr;
    // Null for the block given to `Create`, which `Destroy` therefore leaves to its owner.
    void* pOwned = nullptr;
};

CPool* CPool::Create(std::span<uint8_t> block, const tagPOOLHOOKS& hooks)
{
    if (block.size() < sizeof(CPool) + sizeof(tagSEGMENT) + 2 * sizeof(tagCHUNK) + 4 * ALIGNMENT)
        return nullptr;
    uint8_t* pStart = AlignUp(block.data(), ALIGNMENT);
    auto* pPool = new (pStart) CPool(hooks);
    pPool->AddSegment(pStart + sizeof(CPool), block.data() + block.size(), nullptr);
    pPool->usage.total = block.size();
    return pPool;
}

void CPool::Destroy()
{
    while (const tagSEGMENT* pSegment = pSegments)
    {
        // Read before the release, since the segment's header lies in the memory being freed. What
        // the growth hook returns must therefore suit `std::free`.
        pSegments = pSegment->pNext;
        std::free(pSegment->pOwned);
    }
}

void* CPool::Alloc(size_t size, size_t alignment)
{
    alignment = std::max(alignment, ALIGNMENT);
    if (size > MAX_REQUEST || alignment > MAX_REQUEST || !std::has_single_bit(alignment))
        return nullptr;
    // A request for 0 bytes still gets a block of its own.
    size = AlignUp(std::max<size_t>(size, 1), ALIGNMENT);
    if (void* pBlock = TakeFree(size, alignment))
        return pBlock;
    return Grow(size + alignment) ? TakeFree(size, alignment) : nullptr;
}

void* CPool::Realloc(void* pBlock, size_t size)
{
    if (!pBlock)
        return Alloc(size);
    const tagCHUNK* pChunk = CheckedChunk(pBlock);
    if (!pChunk)
        return nullptr;
    // A smaller size keeps the block and its full room; even 0 does not free it.
    if (size <= pChunk->size)
        return pBlock;

    void* pLarger = Alloc(size);
    if (pLarger)
    {
        std::memcpy(pLarger, pBlock, pChunk->size);
        Free(pBlock);
    }
    return pLarger;
}

void CPool::Free(void* pBlock)
{
    tagCHUNK* pChunk = pBlock ? CheckedChunk(pBlock) : nullptr;
    if (!pChunk)
        return;
    usage.used -= sizeof(tagCHUNK) + pChunk->size;
    LinkFree(pChunk);
    // The chunk first absorbs the one after it, then the one before absorbs the result. No two
    // free chunks stay side by side, so one step each way is enough.
    for (tagCHUNK* pFirst : {pChunk, pChunk->pBefore})
    {
        if (pFirst && pFirst->dwState == CHUNK_FREE && pFirst->After()->dwState == CHUNK_FREE)
        {
            UnlinkFree(pFirst->After());
            pFirst->AbsorbNext();
        }
    }
}

void CPool::AddSegment(uint8_t* pBegin, const uint8_t* pEnd, void* pOwned)
{
    pSegments = new (AlignUp(pBegin, ALIGNMENT)) tagSEGMENT{pSegments, pEnd, pOwned};
    auto* pChunk = new (pSegments + 1) tagCHUNK;
    // Rounded down so that the closing header behind the payload is aligned too.
    pChunk->size = (pEnd - pChunk->Payload() - sizeof(tagCHUNK)) / ALIGNMENT * ALIGNMENT;
    new (pChunk->After()) tagCHUNK{pChunk};
    LinkFree(pChunk);
}

bool CPool::Grow(size_t size)
{
    size = std::max(size + sizeof(tagSEGMENT) + 4 * sizeof(tagCHUNK), MIN_GROWTH);
    auto* pBlock = static_cast<uint8_t*>(hooks.pfnGrow(size));
    if (!pBlock)
        return false;
    AddSegment(pBlock, pBlock + size, pBlock);
    usage.total += size;
    return true;
}

void* CPool::TakeFree(size_t size, size_t alignment)
{
    for (tagCHUNK* pChunk = pFree; pChunk; pChunk = pChunk->pNextFree)
    {
        // What alignment skips stays free, so it needs room for the header that follows it.
        uint8_t* pPayload = pChunk->Payload();
        const bool bAligned = AlignUp(pPayload, alignment) == pPayload;
        // If a header takes 48 bytes, a payload at 160 with alignment 64 moves to 256, since 208
        // is rounded up. Of the 96 skipped bytes, 48 stay free and 48 hold the new header.
        const size_t skipped = bAligned ? 0 : AlignUp(pPayload + sizeof(tagCHUNK), alignment) - pPayload;
        if (pChunk->size < skipped + size)
            continue;

        if (skipped > 0)
            pChunk = Split(pChunk, skipped - sizeof(tagCHUNK));
        // A rest too small for a header and some payload stays with the block.
        if (pChunk->size > size + sizeof(tagCHUNK))
            Split(pChunk, size);
        UnlinkFree(pChunk);
        pChunk->dwState = CHUNK_USED;
        usage.used += sizeof(tagCHUNK) + pChunk->size;
        return pChunk->Payload();
    }
    return nullptr;
}

/// Shortens a chunk and returns the free chunk made of the rest.
CPool::tagCHUNK* CPool::Split(tagCHUNK* pChunk, size_t size)
{
    auto* pRest = new (pChunk->Payload() + size) tagCHUNK{pChunk, pChunk->size - size - sizeof(tagCHUNK)};
    pChunk->size = size;
    // `CheckedChunk` compares this link, so a stale one would be reported as corruption.
    pRest->After()->pBefore = pRest;
    LinkFree(pRest);
    return pRest;
}

void CPool::LinkFree(tagCHUNK* pChunk)
{
    pChunk->dwState = CHUNK_FREE;
    pChunk->pPrevFree = nullptr;
    pChunk->pNextFree = std::exchange(pFree, pChunk);
    if (pChunk->pNextFree)
        pChunk->pNextFree->pPrevFree = pChunk;
}

// The state stays free: `TakeFree` changes it itself, and in a merge the old header just becomes
// payload.
void CPool::UnlinkFree(const tagCHUNK* pChunk)
{
    (pChunk->pPrevFree ? pChunk->pPrevFree->pNextFree : pFree) = pChunk->pNextFree;
    if (pChunk->pNextFree)
        pChunk->pNextFree->pPrevFree = pChunk->pPrevFree;
}

/// The header of a block in use; null, after telling the hooks, for anything else.
CPool::tagCHUNK* CPool::CheckedChunk(void* pBlock) const
{
    auto* pPayload = static_cast<uint8_t*>(pBlock);
    const tagSEGMENT* pSegment = pSegments;
    // The segment is found by address alone, so no header is read for a pointer from elsewhere.
    while (pSegment && (pPayload < reinterpret_cast<const uint8_t*>(pSegment + 1) + sizeof(tagCHUNK) ||
                        pPayload + sizeof(tagCHUNK) > pSegment->pEnd))
        pSegment = pSegment->pNext;

    tagCHUNK* pChunk =
        pSegment && AlignUp(pPayload, ALIGNMENT) == pPayload ? static_cast<tagCHUNK*>(pBlock) - 1 : nullptr;
    // The order matters: the size is checked against the segment's end before `After()` relies on
    // it.
    if (!pChunk || pChunk->dwState == CHUNK_FREE)
        hooks.pfnMisuse();
    else if (pChunk->dwState != CHUNK_USED || pChunk->size > pSegment->pEnd - pPayload - sizeof(tagCHUNK) ||
             pChunk->After()->pBefore != pChunk)
        hooks.pfnCorruption();
    else
        return pChunk;
    return nullptr;
}
