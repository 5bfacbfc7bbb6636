/// A GL buffer of bytes that never change, for data that needs no repacking.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

class CGLBuffer
{
public:
    CGLBuffer() = default;
    /// Leaves nothing bound to the target.
    CGLBuffer(uint32_t dwBufferTarget, std::span<const std::byte> data);
    CGLBuffer(CGLBuffer&& other) noexcept { *this = std::move(other); }
    CGLBuffer& operator=(CGLBuffer&& other) noexcept;
    ~CGLBuffer();

    /// Does nothing without a buffer.
    void Bind() const;

private:
    uint32_t dwTarget = 0;
    uint32_t dwName = 0;
};
