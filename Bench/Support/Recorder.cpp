/*
 * Each wrapped GL function makes the real call first and then tells the one living recorder about
 * it. Uploads are kept at any time under their texture's name, draws only while `Record` runs. A
 * draw is read back from the GL state of that moment, and its vertices are stored already
 * transformed. `Save` then writes vertices, draws, textures and texels to one file.
 */
#include "Bench/Support/Recorder.h"

#include "Bench/Support/Measure.h"
#include "Common/Core/Maths/Matrix.h"
#include "Common/Render/Draw/VertexAttribs.h"
#include "Common/Render/Textures/Texture.h"

#include <cstring>
#include <fstream>

namespace
{
// Set while a recorder lives; when it is null the wrappers just pass their calls on.
CRecorder* pRecorder = nullptr;

GLint GetInteger(GLenum name)
{
    GLint iValue = 0;
    glGetIntegerv(name, &iValue);
    return iValue;
}

// Reads from the program in use, so it must run before another one is bound.
tagMATRIX GetUniformMatrix(const char* szName)
{
    const GLuint dwProgram = GetInteger(GL_CURRENT_PROGRAM);
    tagMATRIX mtx;
    glGetUniformfv(dwProgram, glGetUniformLocation(dwProgram, szName), mtx.m.data());
    return mtx;
}

// Finds a vertex as GL does in a client array: with a stride of 24 bytes, vertex 3 starts 72 bytes
// after the pointer. The array must lie in main memory, as with a buffer object the pointer would
// be an offset.
template <typename T>
T GetAttribute(GLuint dwSlot, size_t vertex)
{
    void* pFirst = nullptr;
    GLint iStride = 0;
    glGetVertexAttribPointerv(dwSlot, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pFirst);
    glGetVertexAttribiv(dwSlot, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &iStride);
    T value;
    std::memcpy(&value, static_cast<const uint8_t*>(pFirst) + vertex * iStride, sizeof(T));
    return value;
}

tagBAREDRAW GetDrawState()
{
    tagBAREDRAW draw = {.dwTexture = static_cast<GLuint>(GetInteger(GL_TEXTURE_BINDING_2D)),
                        .bToWindow = GetInteger(GL_FRAMEBUFFER_BINDING) == 0,
                        .bBlend = glIsEnabled(GL_BLEND) == GL_TRUE,
                        .iBlendSource = GetInteger(GL_BLEND_SRC_RGB),
                        .iBlendTarget = GetInteger(GL_BLEND_DST_RGB)};
    glGetIntegerv(GL_VIEWPORT, draw.viewport.data());
    // With the scissor test off the viewport stands in, so each draw carries a box.
    glGetIntegerv(glIsEnabled(GL_SCISSOR_TEST) ? GL_SCISSOR_BOX : GL_VIEWPORT, draw.scissor.data());
    return draw;
}
} // namespace

CRecorder::CRecorder()
{
    pRecorder = this;
}

CRecorder::~CRecorder()
{
    pRecorder = nullptr;
}

void CRecorder::Record(const std::function<void()>& drawFrame, const std::string& path)
{
    const CScopedValue recording(bRecording, true);
    drawFrame();
    Save(path);
}

void CRecorder::OnUpload(const tagBARETEXTURE& texture, const void* pTexels)
{
    const auto* pBytes = static_cast<const uint8_t*>(pTexels);
    // A null pointer only reserves storage, so no texels are kept then. Otherwise a component
    // counts as one byte and rows as unpadded: 3 components at 4 by 2 make 24 bytes.
    const size_t size = pBytes ? size_t{FormatComponents(texture.format)} * texture.size.x * texture.size.y : 0;
    uploads[texture.dwName] = {texture, {pBytes, pBytes + size}};
}

void CRecorder::OnDraw(std::span<const uint16_t> indices)
{
    if (!bRecording)
        return;
    tagBAREDRAW& draw = draws.emplace_back(GetDrawState());
    // Taken before the vertices are added: with 6 stored already, a quad gets first vertex 6 and
    // count 6.
    draw.iFirstVertex = static_cast<GLint>(vertices.size());
    draw.iVertices = static_cast<GLsizei>(indices.size());

    // The wrap mode may be set after the upload, so it is asked for at the draw, and the last
    // draw's is saved. A name without an upload gets an empty entry here.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &uploads[draw.dwTexture].texture.iWrap);

    const tagMATRIX mtx = GetUniformMatrix("mWorldView") * GetUniformMatrix("mProjection");
    for (const uint16_t index : indices)
    {
        // Indices are resolved here, so a quad's 4 corners become 6 vertices and the file needs no
        // index array.
        const tagVEC3 v = TransformPoint(GetAttribute<tagVEC3>(VTX_SLOT_POSITION, index), mtx);
        vertices.push_back({{v.x, v.y},
                            GetAttribute<std::array<float, 2>>(VTX_SLOT_TEXCOORD0, index),
                            GetAttribute<uint32_t>(VTX_SLOT_COLOR0, index)});
    }
}

void CRecorder::Save(const std::string& path) const
{
    // Names that GL no longer knows as textures are left out. The texels follow in this array's
    // order, which is what pairs them with their textures.
    std::vector<tagBARETEXTURE> textures;
    for (const auto& [dwName, upload] : uploads)
        if (glIsTexture(dwName))
            textures.push_back(upload.texture);

    std::ofstream file(path, std::ios::binary);
    WriteArray(file, vertices);
    WriteArray(file, draws);
    WriteArray(file, textures);
    for (const tagBARETEXTURE& texture : textures)
        WriteArray(file, uploads.at(texture.dwName).texels);
    // A stream stays failed after a bad write, so this one check covers the writes above, and the
    // flush brings out a full disk.
    Require(file.flush().good(), "the recorded frame cannot be written");
}

extern "C"
{
    // With the linker's wrap option, calls to a GL function land in `__wrap_`, and `__real_` leads
    // to the library's own.
    decltype(glTexImage2D) __real_glTexImage2D;
    decltype(glDrawArrays) __real_glDrawArrays;
    decltype(glDrawElements) __real_glDrawElements;

    void __wrap_glTexImage2D(GLenum target, GLint iLevel, GLint iInternal, GLsizei iWidth, GLsizei iHeight,
                             GLint iBorder, GLenum format, GLenum type, const void* pTexels)
    {
        __real_glTexImage2D(target, iLevel, iInternal, iWidth, iHeight, iBorder, format, type, pTexels);
        if (!pRecorder)
            return;
        const GLuint dwName = GetInteger(GL_TEXTURE_BINDING_2D);
        pRecorder->OnUpload({dwName, format, type, {iWidth, iHeight}}, pTexels);
    }

    /// A level draws single quads this way.
    void __wrap_glDrawArrays(GLenum mode, GLint iFirst, GLsizei iCount)
    {
        // A strip of four corners as two triangles, the second turned so that both wind the same
        // way. The mode, first vertex and count are not looked at: a call must draw four corners
        // from vertex 0.
        static constexpr uint16_t QUAD[] = {0, 1, 2, 2, 1, 3};
        __real_glDrawArrays(mode, iFirst, iCount);
        if (pRecorder)
            pRecorder->OnDraw(QUAD);
    }

    /// And text this way, from main memory.
    void __wrap_glDrawElements(GLenum mode, GLsizei iCount, GLenum type, const void* pIndices)
    {
        __real_glDrawElements(mode, iCount, type, pIndices);
        if (pRecorder)
            pRecorder->OnDraw({static_cast<const uint16_t*>(pIndices), static_cast<size_t>(iCount)});
    }
}
