#include "Common/Render/Draw/GLBuffer.h"

#include "Common/Render/Device/GL.h"

CGLBuffer::CGLBuffer(uint32_t dwBufferTarget, std::span<const std::byte> data) : dwTarget(dwBufferTarget)
{
    glGenBuffers(1, &dwName);
    Bind();
    glBufferData(dwTarget, static_cast<GLsizeiptr>(data.size()), data.data(), GL_STATIC_DRAW);
    glBindBuffer(dwTarget, 0);
}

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
