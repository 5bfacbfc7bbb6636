/// An open file descriptor, for the platform layer's own use. Nothing here allocates or locks.
#pragma once

#include "Platform/System/Handle.h"

#include <cstddef>

class CDescriptor : CPinned
{
public:
    /// The flags and the rights of a new file are those of `open`.
    CDescriptor(const char* szPath, int iFlags, unsigned rights = 0666);
    ~CDescriptor();

    explicit operator bool() const { return iFile >= 0; }
    int Get() const { return iFile; }

private:
    int iFile;
};

/// Writes every byte, or fails.
bool WriteAll(int iFile, const void* pData, size_t size);
