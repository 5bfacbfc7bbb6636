/// One frame of the game as plain triangles, and the file that carries it to the bare loop.
#pragma once

#include "Platform/System/Geometry.h"

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

/// The window of the game and of the bare loop.
constexpr POINT BENCH_WINDOW = {1920, 1080};

struct tagBAREVERTEX
{
    std::array<float, 2> position; ///< In clip space.
    std::array<float, 2> uv;
    uint32_t dwColor;
};

/// A draw call with the state that it was made in.
struct tagBAREDRAW
{
    GLint iFirstVertex = 0;
    GLsizei iVertices = 0;
    GLuint dwTexture = 0; ///< The name that it has in the game's context.
    bool bToWindow = false;
    bool bBlend = false;
    GLint iBlendSource = 0;
    GLint iBlendTarget = 0;
    std::array<GLint, 4> viewport{};
    std::array<GLint, 4> scissor{};
};

struct tagBARETEXTURE
{
    GLuint dwName = 0;
    GLenum format = 0;
    GLenum type = 0;
    POINT size;
    GLint iWrap = GL_CLAMP_TO_EDGE;
};

/// The file is a row of arrays: the vertices, the draws, the textures, then each texture's texels, of which the
/// render target has none. It never leaves the build that wrote it, so its records are as they lie in memory.
template <typename T>
void WriteArray(std::ostream& file, const std::vector<T>& items)
{
    const size_t count = items.size();
    file.write(reinterpret_cast<const char*>(&count), sizeof(count));
    file.write(reinterpret_cast<const char*>(items.data()), static_cast<std::streamsize>(count * sizeof(T)));
}

template <typename T>
std::vector<T> ReadArray(std::istream& file)
{
    size_t count = 0;
    file.read(reinterpret_cast<char*>(&count), sizeof(count));
    std::vector<T> items(count);
    file.read(reinterpret_cast<char*>(items.data()), static_cast<std::streamsize>(count * sizeof(T)));
    return items;
}
