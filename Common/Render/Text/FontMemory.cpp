/*
 * Sends each request of the font layer to one pool inside a single engine block or, while there is
 * no pool, to the engine's allocator. The choice is made anew at each call from `pFontPool`, so a
 * block has to be resized and freed under the same pool that it came from.
 */
#include "Common/Render/Text/FontMemory.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Memory/FontPool.h"

CPool* pFontPool = nullptr;

namespace
{

CMemBlock poolBlock;

void* Reported(void* pBlock)
{
    if (!pBlock)
        Log(LOG_NORMAL, "No more memory for allocating data!");
    return pBlock;
}
} // namespace

void CreateFontPool(uint32_t dwSize)
{
    // A pool that exists stays, whatever size is asked for.
    if (pFontPool || dwSize == 0)
        return;
    poolBlock = CMemBlock::Alloc(dwSize);
    pFontPool = CreatePool(poolBlock.Bytes());
    LogFontPoolUsage();
}

void DestroyFontPool()
{
    // The block behind the pool goes last.
    DestroyPool(std::exchange(pFontPool, nullptr));
    poolBlock = {};
}

void* FontPoolAlloc(size_t size)
{
    return Reported(pFontPool ? PoolAlloc(*pFontPool, size) : AllocMem(size));
}

void* FontPoolRealloc(void* pBlock, size_t size)
{
    if (!pBlock)
        return FontPoolAlloc(size);
    return Reported(pFontPool ? PoolRealloc(*pFontPool, pBlock, size) : ReallocMem(pBlock, size));
}

void FontPoolFree(void* pBlock)
{
    if (pFontPool)
        PoolFree(*pFontPool, pBlock);
    else
        FreeMem(pBlock);
}

void LogFontPoolUsage()
{
    if (!pFontPool || !OSEnv.bDebug)
        return;
    const tagMEMSTATS& stats = GetPoolStats(*pFontPool);
    Log(LOG_NORMAL, "  Text: %.3f/%.3f", ToMebibytes(stats.dwUsed), ToMebibytes(stats.dwFree));
}
