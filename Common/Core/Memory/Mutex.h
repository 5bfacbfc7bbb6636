/// The allocator's lock.
#pragma once

#include <mutex>
#include <optional>

/// Counts every `Lock` in `OSEnv.dwAllocs`. A closed mutex counts and does not lock.
class CMutex
{
public:
    void Create() { mutex.emplace(); }
    void Close() { mutex.reset(); }
    void Lock();
    void Unlock();

private:
    std::optional<std::mutex> mutex{std::in_place};
};

/// Usable before the first constructor and after the last destructor.
extern CMutex mutexAlloc;
