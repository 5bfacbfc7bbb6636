/// The memory of the glyph layer and of FreeType, whose many small blocks stay out of the engine's allocator.
#pragma once

#include "Platform/System/Handle.h"

#include <cstddef>
#include <cstdint>
#include <new>

class CPool;

/// Null while the fonts use the engine's allocator.
extern CPool* pFontPool;

/// No block of the font layer may outlive a change of the pool. A size of 0 makes none.
void CreateFontPool(uint32_t dwSize);
void DestroyFontPool();

/// These two log a failure and return null, after which the old block stays as it was.
void* FontPoolAlloc(size_t size);
void* FontPoolRealloc(void* pBlock, size_t size);
void FontPoolFree(void* pBlock);

/// Only with a pool, and while `OSEnv.bDebug` is on.
void LogFontPoolUsage();

/// Null when there is no memory.
template <typename T>
T* NewFontRecord()
{
    void* pBlock = FontPoolAlloc(sizeof(T));
    return pBlock ? new (pBlock) T() : nullptr;
}

template <typename T>
void DeleteFontRecord(T* pRecord)
{
    if (pRecord)
        pRecord->~T();
    FontPoolFree(pRecord);
}
