/// A heap inside a block of the caller's, which grows by further blocks when that one is full. It has no lock.
#pragma once

#include "Platform/System/Handle.h"

#include <cstddef>
#include <cstdint>
#include <span>

struct tagPOOLHOOKS
{
    void* (*pfnGrow)(size_t size); ///< A further block, which the pool gives back with `std::free`; null if none.
    void (*pfnCorruption)();       ///< A block's header has been overwritten.
    void (*pfnMisuse)();           ///< A block is not this pool's, or is free already.
};

struct tagPOOLUSAGE
{
    size_t total = 0;
    size_t used = 0;
};

class CPool : CPinned
{
public:
    static constexpr size_t ALIGNMENT = 16;

    /// Builds the pool at the start of the block; null when the block is too small.
    static CPool* Create(std::span<uint8_t> block, const tagPOOLHOOKS& hooks);
    /// Gives back the blocks that the pool grew by. The first block stays the caller's.
    void Destroy();

    void* Alloc(size_t size, size_t alignment = ALIGNMENT);
    void* Realloc(void* pBlock, size_t size);
    void Free(void* pBlock);
    tagPOOLUSAGE GetUsage() const { return usage; }

private:
    struct tagCHUNK;
    struct tagSEGMENT;

    explicit CPool(const tagPOOLHOOKS& poolHooks) : hooks(poolHooks) {}
    void AddSegment(uint8_t* pBegin, const uint8_t* pEnd, void* pOwned);
    bool Grow(size_t size);
    void* TakeFree(size_t size, size_t alignment);
    tagCHUNK* Split(tagCHUNK* pChunk, size_t size);
    void LinkFree(tagCHUNK* pChunk);
    void UnlinkFree(const tagCHUNK* pChunk);
    tagCHUNK* CheckedChunk(void* pBlock) const;

    tagPOOLHOOKS hooks;
    tagPOOLUSAGE usage;
    tagSEGMENT* pSegments = nullptr;
    tagCHUNK* pFree = nullptr;
};
