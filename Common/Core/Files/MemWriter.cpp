/*
 * Appends values to one growing byte vector; integers and floats pass through `Unsigned`, which
 * puts the lowest byte first. Calls return the writer, so they chain in file order.
 */
#include "Common/Core/Files/MemWriter.h"

#include "Common/Core/Strings/Strings.h"

#include <bit>

CMemWriter& CMemWriter::F32(float value)
{
    return U32(std::bit_cast<uint32_t>(value));
}

CMemWriter& CMemWriter::Matrix(const tagMATRIX& mtx)
{
    for (const float value : mtx.m)
        F32(value);
    return *this;
}

CMemWriter& CMemWriter::Text(std::string_view text, size_t size)
{
    // Cutting first keeps the fill count from wrapping below zero: "abc" in a field of 5 gets two
    // zeros, while a text of 5 or more gets no terminator.
    text = text.substr(0, size);
    return Bytes(AsBytes(text)).Zeros(size - text.size());
}

CMemWriter& CMemWriter::Bytes(std::span<const uint8_t> data)
{
    bytes.insert(bytes.end(), data.begin(), data.end());
    return *this;
}

CMemWriter& CMemWriter::Zeros(size_t count)
{
    bytes.resize(bytes.size() + count);
    return *this;
}

CMemWriter& CMemWriter::Unsigned(uint64_t qwValue, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(qwValue >> 8 * i));
    return *this;
}
