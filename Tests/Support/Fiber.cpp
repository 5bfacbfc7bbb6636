/*
 * Runs a job on its own stack by switching between two saved contexts. Start and Resume save the
 * caller in `outside` and enter `inside`; Suspend does the reverse, and a finished job jumps to
 * `outside` for good.
 */
#include "Tests/Support/Fiber.h"

// The address sanitizer must be told of each change of stack. Without it these two are null.
extern "C" [[gnu::weak]] void __sanitizer_start_switch_fiber(void** ppSaved, const void* pStack, size_t size);
extern "C" [[gnu::weak]] void __sanitizer_finish_switch_fiber(void* pSaved, const void** ppOldStack, size_t* pOldSize);

namespace
{
CFiber* pStarting = nullptr;

void BeginSwitch(void** ppSaved, const void* pStack, size_t size)
{
    if (__sanitizer_start_switch_fiber)
        __sanitizer_start_switch_fiber(ppSaved, pStack, size);
}

void EndSwitch(void* pSaved, const void** ppOldStack, size_t* pOldSize)
{
    if (__sanitizer_finish_switch_fiber)
        __sanitizer_finish_switch_fiber(pSaved, ppOldStack, pOldSize);
}

/// Not `swapcontext`, whose sanitizer wrapper clears the shadow of the whole stack on every switch.
void Switch(ucontext_t& from, const ucontext_t& to)
{
    // `getcontext` returns again when a later switch jumps back to `from`. The flag, kept on the
    // saved stack, is true by then, so the function returns; volatile makes it be read from
    // memory.
    volatile bool bBack = false;
    getcontext(&from);
    if (bBack)
        return;
    bBack = true;
    setcontext(&to);
}
} // namespace

void CFiber::Start(std::function<void()> function)
{
    job = std::move(function);
    // `makecontext` passes only int arguments portably, so Enter picks its fiber up from here.
    pStarting = this;
    getcontext(&inside);
    inside.uc_stack = {.ss_sp = pStack.get(), .ss_flags = 0, .ss_size = STACK_BYTES};
    makecontext(&inside, Enter, 0);
    Resume();
}

void CFiber::Resume()
{
    void* pSaved = nullptr;
    bInside = true;
    BeginSwitch(&pSaved, pStack.get(), STACK_BYTES);
    Switch(outside, inside);
    EndSwitch(pSaved, nullptr, nullptr);
    bInside = false;
}

void CFiber::Enter()
{
    CFiber& fiber = *pStarting;
    EndSwitch(nullptr, &fiber.pOutsideStack, &fiber.outsideBytes);
    fiber.job();
    fiber.job = nullptr;
    // Null instead of a place to save tells the sanitizer that this stack is finished.
    BeginSwitch(nullptr, fiber.pOutsideStack, fiber.outsideBytes);
    setcontext(&fiber.outside);
}

void CFiber::Suspend()
{
    void* pSaved = nullptr;
    BeginSwitch(&pSaved, pOutsideStack, outsideBytes);
    Switch(inside, outside);
    EndSwitch(pSaved, nullptr, nullptr);
}
