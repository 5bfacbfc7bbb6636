/*
 * Uploads bytes into a new GL buffer, and ties the buffer's life to the object that holds its
 * name.
 */
#include "Common/Render/Draw/GLBuffer.h"

#include "Common/Render/Device/GL.h"

uint32_t CreateGLBuffer(uint32_t dwTarget, std::span<const std::byte> data, uint32_t dwUsage)
{
    GLuint dwName = 0;
    glGenBuffers(1, &dwName);
    glBindBuffer(dwTarget, dwName);
    glBufferData(dwTarget, static_cast<GLsizeiptr>(data.size()), data.data(), dwUsage);
    glBindBuffer(dwTarget, 0);
    return dwName;
}

CGLBuffer::CGLBuffer(uint32_t dwBufferTarget, std::span<const std::byte> data)
    : dwTarget(dwBufferTarget), dwName(CreateGLBuffer(dwBufferTarget, data, GL_STATIC_DRAW))
{
}

// Swapping hands the old buffer to `other`, whose destructor deletes it. The move constructor
// swaps with zeros, which leaves its source without a buffer.
CGLBuffer& CGLBuffer::operator=(CGLBuffer&& other) noexcept
{
    std::swap(dwTarget, other.dwTarget);
    std::swap(dwName, other.dwName);
    return *this;
}

CGLBuffer::~CGLBuffer()
{
    if (dwName != 0)
        glDeleteBuffers(1, &dwName);
}

void CGLBuffer::Bind() const
{
    if (dwName != 0)
        glBindBuffer(dwTarget, dwName);
}
