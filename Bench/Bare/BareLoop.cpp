/*
 * Replays one recorded frame through a GLES2 context of its own. The constructor opens the window,
 * then reads the file in the order it was written: vertices, draws, textures. The vertex buffer,
 * its attribute pointers and the textures are set up once and stay in the context, so a frame only
 * sets the state of each draw and issues it. The materials map leads from the texture names in the
 * draws to this context's textures and programs. The constructor hands the previous context back,
 * so callers must hold `Enter()` around `DrawFrame`.
 */
#include "Bench/Bare/BareLoop.h"

#include "Bench/Support/Measure.h"

#include <SDL.h>

#include <fstream>

namespace
{
// The index of a name is its attribute slot in both programs. `UploadVertices` fills slots 0, 1
// and 2 by number, so the two must keep the same order.
constexpr std::array ATTRIBUTES = {"position", "uv", "color"};

constexpr const char* VERTEX_SHADER = R"(
attribute vec4 position, color;
attribute vec2 uv;
varying vec4 tint;
varying vec2 at;
void main() { gl_Position = position; tint = color; at = uv; })";

constexpr const char* FRAGMENT_HEAD = R"(
precision highp float;
uniform highp sampler2D image;
varying vec4 tint;
varying vec2 at;)";
constexpr const char* PICTURE_MAIN = "void main() { gl_FragColor = tint * texture2D(image, at); }";
// A GL_ALPHA texture samples as black with an alpha, so the colour has to come from the tint
// alone.
constexpr const char* GLYPH_MAIN = "void main() { gl_FragColor = vec4(tint.rgb, tint.a * texture2D(image, at).a); }";

void AttachShader(GLuint dwProgram, GLenum stage, std::initializer_list<const char*> sources)
{
    const GLuint dwShader = glCreateShader(stage);
    // GL joins the strings into one source, which is how the shared head meets either main. Null
    // lengths mean that each string ends at its terminator.
    glShaderSource(dwShader, static_cast<GLsizei>(sources.size()), sources.begin(), nullptr);
    glCompileShader(dwShader);
    glAttachShader(dwProgram, dwShader);
}

GLuint MakeProgram(const char* szFragmentMain)
{
    const GLuint dwProgram = glCreateProgram();
    AttachShader(dwProgram, GL_VERTEX_SHADER, {VERTEX_SHADER});
    AttachShader(dwProgram, GL_FRAGMENT_SHADER, {FRAGMENT_HEAD, szFragmentMain});
    // Locations count from the next link on, so they are bound before it. Both programs then share
    // one attribute setup.
    for (GLuint i = 0; i < ATTRIBUTES.size(); ++i)
        glBindAttribLocation(dwProgram, i, ATTRIBUTES[i]);
    glLinkProgram(dwProgram);
    return dwProgram;
}

void UploadVertices(const std::vector<tagBAREVERTEX>& vertices)
{
    GLuint dwBuffer = 0;
    glGenBuffers(1, &dwBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, dwBuffer);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(vertices) * sizeof(tagBAREVERTEX), vertices.data(), GL_STATIC_DRAW);

    const auto pointAt = [](GLuint dwSlot, GLint iSize, GLenum type, size_t offset) {
        glEnableVertexAttribArray(dwSlot);
        // GL_TRUE scales the colour bytes to 0..1, so 51 becomes 0.2; it has no effect on floats.
        // The call also captures the buffer bound above.
        glVertexAttribPointer(dwSlot, iSize, type, GL_TRUE, sizeof(tagBAREVERTEX), reinterpret_cast<void*>(offset));
    };
    pointAt(0, 2, GL_FLOAT, offsetof(tagBAREVERTEX, position));
    pointAt(1, 2, GL_FLOAT, offsetof(tagBAREVERTEX, uv));
    pointAt(2, 4, GL_UNSIGNED_BYTE, offsetof(tagBAREVERTEX, dwColor));
}

GLuint MakeTexture(const tagBARETEXTURE& texture, const std::vector<uint8_t>& texels)
{
    GLuint dwName = 0;
    glGenTextures(1, &dwName);
    glBindTexture(GL_TEXTURE_2D, dwName);
    // Only level 0 is uploaded. The default filter wants mipmaps, and without them the texture
    // would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, texture.iWrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, texture.iWrap);
    // The rows have no padding. At the default alignment of 4, a row of 5 alpha bytes would be
    // read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, texture.format, texture.size.x, texture.size.y, 0, texture.format, texture.type,
                 texels.empty() ? nullptr : texels.data());
    return dwName;
}

/// With a depth buffer, as the game's targets have.
GLuint MakeFramebuffer(GLuint dwTexture, POINT size)
{
    GLuint dwDepth = 0;
    glGenRenderbuffers(1, &dwDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, dwDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, size.x, size.y);

    GLuint dwName = 0;
    glGenFramebuffers(1, &dwName);
    glBindFramebuffer(GL_FRAMEBUFFER, dwName);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, dwTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, dwDepth);
    return dwName;
}
} // namespace

CBareLoop::CBareLoop(const std::string& recordingPath)
{
    OpenWindow();
    std::ifstream file(recordingPath, std::ios::binary);
    UploadVertices(ReadArray<tagBAREVERTEX>(file));
    draws = ReadArray<tagBAREDRAW>(file);
    LoadTextures(file);
    // A failed stream stays failed and GL keeps an error until asked, so one check covers the
    // whole load. It must precede the switch of context, as glGetError asks the current one.
    Require(file && glGetError() == GL_NO_ERROR, "the bare loop cannot load the recorded frame");
    MakeCurrent(outer);
}

/// The context takes all its objects with it.
CBareLoop::~CBareLoop()
{
    SDL_GL_DeleteContext(own.pContext);
    SDL_DestroyWindow(own.pWindow);
    MakeCurrent(outer);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void CBareLoop::DrawFrame()
{
    glBindFramebuffer(GL_FRAMEBUFFER, dwFramebuffer);
    // glClear obeys the scissor, and the last draw of the previous frame left its own behind.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    for (const tagBAREDRAW& draw : draws)
        Draw(draw);
    SDL_GL_SwapWindow(own.pWindow);
    glFinish();
}

void CBareLoop::MakeCurrent(const tagCONTEXT& context)
{
    SDL_GL_MakeCurrent(context.pWindow, context.pContext);
}

void CBareLoop::OpenWindow()
{
    Require(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0, "the bare loop has no video driver");
    // Read before the new context exists, because creating one also makes it current.
    outer = {SDL_GL_GetCurrentWindow(), SDL_GL_GetCurrentContext()};

    // The surface that the game asks for.
    constexpr std::pair<SDL_GLattr, int> WISHES[] = {{SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES},
                                                     {SDL_GL_CONTEXT_MAJOR_VERSION, 2},
                                                     {SDL_GL_CONTEXT_MINOR_VERSION, 0},
                                                     {SDL_GL_RED_SIZE, 5},
                                                     {SDL_GL_GREEN_SIZE, 6},
                                                     {SDL_GL_BLUE_SIZE, 5},
                                                     {SDL_GL_DEPTH_SIZE, 24}};
    for (const auto& [attribute, iValue] : WISHES)
        SDL_GL_SetAttribute(attribute, iValue);
    own.pWindow = SDL_CreateWindow("", 0, 0, BENCH_WINDOW.x, BENCH_WINDOW.y, SDL_WINDOW_OPENGL);
    own.pContext = SDL_GL_CreateContext(own.pWindow);
    // This covers a failed window too, since no context can be made for a null one.
    Require(own.pContext, "the bare loop has no context");
}

/// One at a time, so that no more than one texture is ever held twice.
void CBareLoop::LoadTextures(std::istream& file)
{
    const GLuint dwPictures = MakeProgram(PICTURE_MAIN);
    const GLuint dwGlyphs = MakeProgram(GLYPH_MAIN);
    for (const tagBARETEXTURE& texture : ReadArray<tagBARETEXTURE>(file))
    {
        const auto texels = ReadArray<uint8_t>(file);
        const GLuint dwName = MakeTexture(texture, texels);
        materials[texture.dwName] = {dwName, texture.format == GL_ALPHA ? dwGlyphs : dwPictures};
        // Empty texels mark the render target. It keeps its material as well, so that a later draw
        // can sample what was drawn into it.
        if (texels.empty())
            dwFramebuffer = MakeFramebuffer(dwName, texture.size);
    }
}

/// The driver passes over what is set to the value that it has.
void CBareLoop::Draw(const tagBAREDRAW& draw) const
{
    const tagMATERIAL& material = materials.at(draw.dwTexture);
    // Nothing switches back within a frame, so the draws to the render target must come before
    // those to the window.
    if (draw.bToWindow)
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(draw.viewport[0], draw.viewport[1], draw.viewport[2], draw.viewport[3]);
    glScissor(draw.scissor[0], draw.scissor[1], draw.scissor[2], draw.scissor[3]);
    (draw.bBlend ? glEnable : glDisable)(GL_BLEND);
    glBlendFunc(draw.iBlendSource, draw.iBlendTarget);
    glUseProgram(material.dwProgram);
    glBindTexture(GL_TEXTURE_2D, material.dwTexture);
    glDrawArrays(GL_TRIANGLES, draw.iFirstVertex, draw.iVertices);
}
