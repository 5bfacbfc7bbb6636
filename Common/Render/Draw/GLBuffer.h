/// Plain GL buffers.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

/// Returns the buffer's name, and leaves nothing bound to the target.
uint32_t CreateGLBuffer(uint32_t dwTarget, std::span<const std::byte> data, uint32_t dwUsage);

/// Bytes that never change, for data that needs no repacking.
class CGLBuffer
{
public:
    CGLBuffer() = default;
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
