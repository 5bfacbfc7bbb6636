/// The counterpart of `CMemReader`: builds a file's bytes, little-endian, field by field.
#pragma once

#include "Common/Core/Maths/Matrix.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class CMemWriter
{
public:
    CMemWriter& U8(uint8_t value) { return Unsigned(value, 1); }
    CMemWriter& U16(uint16_t value) { return Unsigned(value, 2); }
    CMemWriter& U32(uint32_t value) { return Unsigned(value, 4); }
    CMemWriter& U64(uint64_t value) { return Unsigned(value, 8); }
    CMemWriter& I16(int16_t value) { return U16(static_cast<uint16_t>(value)); }
    CMemWriter& I32(int32_t value) { return U32(static_cast<uint32_t>(value)); }
    CMemWriter& F32(float value);
    CMemWriter& Vec2(const tagVEC2& v) { return F32(v.x).F32(v.y); }
    CMemWriter& Vec3(const tagVEC3& v) { return F32(v.x).F32(v.y).F32(v.z); }
    CMemWriter& Vec4(const tagVEC4& v) { return Vec3(v).F32(v.w); }
    CMemWriter& Matrix(const tagMATRIX& mtx);
    /// A field of the given size, cut or filled with zeros.
    CMemWriter& Text(std::string_view text, size_t size);
    CMemWriter& Bytes(std::span<const uint8_t> data);
    CMemWriter& Zeros(size_t count);

    std::vector<uint8_t> bytes;

private:
    CMemWriter& Unsigned(uint64_t qwValue, size_t size);
};
