/// A separate heap for the font library, for the main thread only.
#pragma once

#include "Common/Core/Memory/Memory.h"

class CPool;

/// The pool lives inside the block, which must outlast it. Null when the block is too small.
CPool* CreatePool(std::span<uint8_t> block);
void DestroyPool(CPool* pPool);

void* PoolAlloc(CPool& pool, size_t size);
void* PoolAllocAligned(CPool& pool, size_t alignment, size_t size);
void* PoolRealloc(CPool& pool, void* pBlock, size_t size);
void PoolFree(CPool& pool, void* pBlock);

/// The peaks are the largest use that any call has seen.
const tagMEMSTATS& GetPoolStats(const CPool& pool);

/// What `MoreCore` returns when it has nothing.
inline void* const NO_CORE = reinterpret_cast<void*>(-1);

/// A block of the C heap for a full pool to grow by. A size of 0 asks for the end of the last such block.
void* MoreCore(size_t size);
void OnHeapCorruption();
void OnHeapMisuse();

/// The allocator's voice in debug builds; silent in release builds.
void DebugTrace(const char* szText);
