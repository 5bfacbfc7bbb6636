/*
 * The count is raised after locking, so that an open mutex also guards it between threads.
 */
#include "Common/Core/Memory/Mutex.h"

#include "Common/Core/Environment/OSEnv.h"

static_assert(std::is_trivially_destructible_v<CMutex>, "static destructors still free memory");
constinit CMutex mutexAlloc;

void CMutex::Lock()
{
    if (mutex)
        mutex->lock();
    ++OSEnv.dwAllocs;
}

void CMutex::Unlock()
{
    if (mutex)
        mutex->unlock();
}
