/*
 * Takes little-endian values from a run of bytes with a single cursor. Numbers, vectors, matrices
 * and text all pass through `Bytes`, which checks the remaining length before it advances. A
 * failed read leaves the cursor in place, so a caller may read many fields and ask `Failed` once
 * at the end.
 */
#include "Common/Core/Files/MemReader.h"

#include <algorithm>
#include <bit>

void CMemReader::Attach(CMemBlock block)
{
    owned = std::move(block);
    // The view has to be taken after the move, since it points into the block that `owned` now
    // holds.
    bytes = owned.Bytes();
    position = 0;
    bFailed = false;
}

float CMemReader::F32()
{
    return std::bit_cast<float>(U32());
}

tagMATRIX CMemReader::Matrix()
{
    tagMATRIX mtx;
    std::ranges::generate(mtx.m, [this] { return F32(); });
    return mtx;
}

std::span<const uint8_t> CMemReader::Bytes(size_t count)
{
    if (count > Remaining())
    {
        bFailed = true;
        return {};
    }
    return bytes.subspan(std::exchange(position, position + count), count);
}

bool CMemReader::Read(std::span<uint8_t> out)
{
    const auto source = Bytes(out.size());
    std::ranges::copy(source, out.begin());
    return source.size() == out.size();
}

const uint8_t* CMemReader::Skip(size_t count)
{
    Bytes(count);
    return bytes.data() + position;
}

bool CMemReader::Seek(size_t offset)
{
    const bool bInside = offset <= bytes.size();
    if (bInside)
        position = offset;
    else
        bFailed = true;
    return bInside;
}

bool CMemReader::Require(uint64_t qwCount, uint64_t qwRecordSize)
{
    // Dividing avoids the overflow that a product could have: with 10 bytes left and records of 4,
    // at most 2 fit.
    if (qwRecordSize > 0 && qwCount > Remaining() / qwRecordSize)
        bFailed = true;
    return !bFailed;
}

uint64_t CMemReader::Unsigned(size_t size)
{
    const auto field = Bytes(size);
    uint64_t qwValue = 0;
    for (size_t i = 0; i < field.size(); ++i)
        qwValue |= uint64_t{field[i]} << 8 * i;
    return qwValue;
}
