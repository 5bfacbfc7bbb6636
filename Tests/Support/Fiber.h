/// Runs a function on a stack of its own, from which it can step out and be resumed. It stays on the caller's thread,
/// as the GL context must.
#pragma once

#include "Platform/System/Handle.h"

#include <functional>

#include <ucontext.h>

class CFiber : CPinned
{
public:
    /// Both return when the function ends or suspends itself.
    void Start(std::function<void()> function);
    void Resume();
    /// For the function to call.
    void Suspend();

    bool IsInside() const { return bInside; }
    bool IsSuspended() const { return job && !bInside; }

private:
    static constexpr size_t STACK_BYTES = 8 << 20;

    static void Enter();

    std::unique_ptr<char[]> pStack = std::make_unique_for_overwrite<char[]>(STACK_BYTES);
    std::function<void()> job;
    ucontext_t inside{};
    ucontext_t outside{};
    const void* pOutsideStack = nullptr;
    size_t outsideBytes = 0;
    bool bInside = false;
};
