/// Hands out aligned pieces of registered address ranges by memory type, for platforms with heaps of several kinds.
#pragma once

#include <cstdint>

struct tagMEMREGION
{
    uint32_t dwType = 0;
    uint8_t* pAddress = nullptr;
    uint32_t dwOffset = 0; ///< Moves in step with the address: the place inside a device's heap, for one.
    uint32_t dwSize = 0;
};

struct tagREGIONSTATS
{
    uint32_t dwUsed = 0;
    uint32_t dwFree = 0;
};

void InitMemRegions();
void ShutdownMemRegions();

void AddMemRegion(uint32_t dwType, void* pAddress, uint32_t dwSize, uint32_t dwOffset);
/// The alignment is a power of two. Null when no free region of the type has room.
void* AllocMemRegion(uint32_t dwType, uint32_t dwSize, uint32_t dwAlignment, uint32_t* pdwOffset = nullptr);
void FreeMemRegion(const void* pAddress);
/// A size of 0 only frees. On failure the old region stays as it was.
void* ReallocMemRegion(uint32_t dwType, const void* pOld, uint32_t dwSize, uint32_t dwAlignment,
                       uint32_t* pdwOffset = nullptr);
tagREGIONSTATS GetMemRegionStats();
