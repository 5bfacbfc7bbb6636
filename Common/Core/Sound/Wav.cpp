#include "Common/Core/Sound/Wav.h"

#include "Common/Core/Files/MemReader.h"
#include "Common/Core/Files/XFile.h"

namespace
{
constexpr size_t RIFF_HEADER_SIZE = 12;

/// Moves past the next chunk of that name and returns its payload. Chunks are not padded to even sizes.
std::span<const uint8_t> FindChunk(CMemReader& reader, std::string_view name)
{
    while (!reader.Failed())
    {
        const std::string_view id = AsText(reader.Bytes(4));
        const auto payload = reader.Bytes(reader.U32());
        if (id == name)
            return payload;
    }
    return {};
}

/// What a short chunk lacks is zero.
tagWAVFORMAT ReadFormat(std::span<const uint8_t> chunk)
{
    CMemReader reader(chunk);
    return {reader.U16(), reader.U16(), reader.U32(), reader.U32(), reader.U16(), reader.U16(), reader.U16()};
}
} // namespace

void FreeWav(tagWAVDATA* pWav)
{
    delete pWav;
}

CWavHandle LoadWav(std::string_view path)
{
    CMemReader reader(pXFile->ReadAll(path));
    reader.Skip(RIFF_HEADER_SIZE);
    const tagWAVFORMAT format = ReadFormat(FindChunk(reader, "fmt "));
    const auto samples = FindChunk(reader, "data");
    if (reader.Failed() || format.nAvgBytesPerSec == 0)
        return nullptr;

    CWavHandle pWav(new tagWAVDATA{format, CMemBlock::CopyOf(samples), static_cast<uint32_t>(samples.size())});
    return pWav->pData ? std::move(pWav) : nullptr;
}
