/*
 * Owns a descriptor from opening to closing, and writes whole buffers to any descriptor.
 */
#include "Platform/System/Descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

CDescriptor::CDescriptor(const char* szPath, int iFlags, unsigned rights)
    : iFile(open(szPath, iFlags | O_CLOEXEC, rights))
{
}

CDescriptor::~CDescriptor()
{
    if (iFile >= 0)
        close(iFile);
}

bool WriteAll(int iFile, const void* pData, size_t size)
{
    for (size_t done = 0; done < size;)
    {
        // One call may take only part: if 60 of 100 bytes go, the next starts at 60 with 40 left.
        const ssize_t written = write(iFile, static_cast<const char*>(pData) + done, size - done);
        if (written > 0)
            done += written;
        else if (written == 0 || errno != EINTR)
            return false;
    }
    return true;
}
