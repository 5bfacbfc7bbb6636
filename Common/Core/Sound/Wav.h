/// Reads RIFF WAV files.
#pragma once

#include "Common/Core/Memory/Memory.h"

#include <string_view>

/// The start of the "fmt " chunk.
struct tagWAVFORMAT
{
    uint16_t wFormatTag = 0;
    uint16_t nChannels = 0;
    uint32_t nSamplesPerSec = 0;
    uint32_t nAvgBytesPerSec = 0;
    uint16_t nBlockAlign = 0;
    uint16_t wBitsPerSample = 0;
    uint16_t cbSize = 0;
};

struct tagWAVDATA
{
    tagWAVFORMAT pFmt;
    CMemBlock pData;
    uint32_t dwDataSize = 0;
};

void FreeWav(tagWAVDATA* pWav);
using CWavHandle = CHandle<tagWAVDATA, FreeWav>;

/// Null unless the file has a "fmt " chunk with a byte rate and, behind it, a whole "data" chunk.
CWavHandle LoadWav(std::string_view path);
