/// The one way to take values out of a file's bytes.
#pragma once

#include "Common/Core/Maths/Matrix.h"
#include "Common/Core/Memory/Memory.h"
#include "Common/Core/Strings/Strings.h"
#include "Common/Core/Strings/Text.h"

/// Reads little-endian values field by field. A read for which too few bytes remain is skipped: it yields zero, or
/// leaves its destination alone, and `Failed` stays true from then on.
class CMemReader
{
public:
    CMemReader() = default;
    /// Reads bytes that somebody else owns.
    explicit CMemReader(std::span<const uint8_t> view) : bytes(view) {}
    explicit CMemReader(CMemBlock block) { Attach(std::move(block)); }

    /// Starts over on a block, which the reader then owns.
    void Attach(CMemBlock block);

    uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Unsigned(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Unsigned(4)); }
    uint64_t U64() { return Unsigned(8); }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32();
    tagVEC2 Vec2() { return {F32(), F32()}; }
    tagVEC3 Vec3() { return {F32(), F32(), F32()}; }
    tagVEC4 Vec4() { return {F32(), F32(), F32(), F32()}; }
    tagMATRIX Matrix();

    /// A field of N bytes, whose text ends at its first zero.
    template <size_t N>
    CText<N> Text()
    {
        return AsText(Bytes(N));
    }

    /// A view of the next bytes; empty on failure.
    std::span<const uint8_t> Bytes(size_t count);
    bool Read(std::span<uint8_t> out);
    /// Returns the cursor.
    const uint8_t* Skip(size_t count);
    /// Moves to an offset from the start.
    bool Seek(size_t offset);

    /// Whether that many records remain, and nothing has failed. Ask before allocating for a count from the file.
    bool Require(uint64_t qwCount, uint64_t qwRecordSize);

    size_t Tell() const { return position; }
    size_t Remaining() const { return bytes.size() - position; }
    bool Failed() const { return bFailed; }

private:
    uint64_t Unsigned(size_t size);

    CMemBlock owned;
    std::span<const uint8_t> bytes;
    size_t position = 0;
    bool bFailed = false;
};
