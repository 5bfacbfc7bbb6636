/// The program's `new` and `delete`. The dynamic linker hands these to every shared library as well, the graphics
/// driver and its threads among them; calls from there go straight to the C heap, uncounted and unlocked. Both roads
/// end in that heap, so either side may free what the other allocated, and the sanitizers see every block.
#include "Common/Core/Memory/Memory.h"
#include "Platform/System/Debug.h"

#include <cstdlib>
#include <new>

namespace
{
void* TryNew(size_t size, const void* pCaller) noexcept
{
    return IsProgramCode(pCaller) ? AllocMem(size) : std::malloc(size ? size : 1);
}

void* New(size_t size, const void* pCaller)
{
    void* pBlock = TryNew(size, pCaller);
    if (!pBlock)
        throw std::bad_alloc();
    return pBlock;
}

void Delete(void* pBlock, const void* pCaller) noexcept
{
    if (IsProgramCode(pCaller))
        FreeMem(pBlock);
    else
        std::free(pBlock);
}
} // namespace

// clang-format off
#define CALLER __builtin_return_address(0)
void* operator new(size_t size) { return New(size, CALLER); }
void* operator new[](size_t size) { return New(size, CALLER); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return TryNew(size, CALLER); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return TryNew(size, CALLER); }
void operator delete(void* pBlock) noexcept { Delete(pBlock, CALLER); }
void operator delete[](void* pBlock) noexcept { Delete(pBlock, CALLER); }
void operator delete(void* pBlock, size_t) noexcept { Delete(pBlock, CALLER); }
void operator delete[](void* pBlock, size_t) noexcept { Delete(pBlock, CALLER); }
void operator delete(void* pBlock, const std::nothrow_t&) noexcept { Delete(pBlock, CALLER); }
void operator delete[](void* pBlock, const std::nothrow_t&) noexcept { Delete(pBlock, CALLER); }
// clang-format on
