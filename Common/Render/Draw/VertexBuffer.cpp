/*
 * Builds interleaved vertex buffers from scattered source data, then binds and draws them.
 * Creation chooses the attributes, assigns their offsets, copies or converts the vertices, makes
 * the indices and, unless the buffer stays in client memory, uploads the result and frees the
 * copies it no longer needs. One table of attribute formats drives layout, copying and binding, so
 * the three agree. The render state decides at creation about half floats and padding, and each
 * buffer keeps the types and stride it was built with. Binding has to come before an update or a
 * draw, which work on whatever is bound.
 */
#include "Common/Render/Draw/VertexBuffer.h"

#include "Common/Core/Maths/Integer.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Draw/GLBuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{
// Ties a slot to two member pointers, one to the attribute's place in the finished buffer and one
// to its offset in the source, so that a single loop can handle all attributes.
struct tagATTRIBFORMAT
{
    uint32_t Bit() const { return 1u << dwSlot; }

    uint32_t dwSlot;
    uint32_t dwComponents;
    bool bBytes; ///< Not floats.
    tagVBATTRIB tagVBINFO::*pAttrib;
    uint32_t tagVERTEXSOURCE::*pSourceOffset;
};

/// In the order in which they lie in a vertex.
constexpr tagATTRIBFORMAT ATTRIB_FORMATS[] = {
    {VTX_SLOT_POSITION, 3, false, &tagVBINFO::Position, &tagVERTEXSOURCE::dwPosition},
    {VTX_SLOT_BLENDWEIGHT, 4, false, &tagVBINFO::BlendWeight, &tagVERTEXSOURCE::dwBlendWeight},
    {VTX_SLOT_BLENDINDICES, 4, true, &tagVBINFO::BlendIndices, &tagVERTEXSOURCE::dwBlendIndices},
    {VTX_SLOT_NORMAL, 3, false, &tagVBINFO::Normal, &tagVERTEXSOURCE::dwNormal},
    {VTX_SLOT_COLOR0, 4, true, &tagVBINFO::Color, &tagVERTEXSOURCE::dwColor},
    {VTX_SLOT_TEXCOORD0, 2, false, &tagVBINFO::TexCoord0, &tagVERTEXSOURCE::dwTexCoord0},
    {VTX_SLOT_TEXCOORD1, 2, false, &tagVBINFO::TexCoord1, &tagVERTEXSOURCE::dwTexCoord1},
    {VTX_SLOT_AUX, 3, false, &tagVBINFO::Aux, &tagVERTEXSOURCE::dwAux},
};

constexpr uint32_t SKINNING_ATTRIBS = VTX_ATTR_BLENDWEIGHT | VTX_ATTR_BLENDINDICES;
// Both triangles share the diagonal from corner 0 to corner 2.
constexpr uint16_t QUAD_CORNERS[INDICES_PER_QUAD] = {0, 1, 2, 0, 2, 3};

uint32_t ChooseAttribs(const tagVBDESC& desc)
{
    uint32_t dwAttribs = VTX_ATTR_POSITION | (desc.dwAttribs & (VTX_ATTR_NORMAL | VTX_ATTR_COLOR0));
    // Weights are of no use without the indices they belong to, so asking for either brings both.
    if (desc.dwAttribs & SKINNING_ATTRIBS)
        dwAttribs |= SKINNING_ATTRIBS;
    if (desc.dwAttribs & VTX_ATTR_TEXCOORD0)
        dwAttribs |= VTX_ATTR_TEXCOORD0;
    else if (desc.dwAttribs & VTX_ATTR_TEXCOORD1)
        dwAttribs |= VTX_ATTR_TEXCOORD0 | VTX_ATTR_TEXCOORD1;
    // The auxiliary attribute needs three consents: the flag, first texture coordinates in the
    // source at a nonzero offset, and its bit in the render state's allowed attributes.
    if ((desc.dwFlags & VBF_AUX_ATTR) && desc.source.dwTexCoord0 != 0)
        dwAttribs |= rsCurrent.dwAttribAllow & VTX_ATTR_AUX;
    return dwAttribs;
}

uint32_t ChooseType(const tagATTRIBFORMAT& format)
{
    if (format.bBytes)
        return GL_UNSIGNED_BYTE;
    return rsCurrent.dwHalfAttribs & format.Bit() ? GL_HALF_FLOAT_OES : GL_FLOAT;
}

uint32_t SizeOf(const tagATTRIBFORMAT& format, uint32_t dwType)
{
    if (dwType == GL_UNSIGNED_BYTE)
        return format.dwComponents;
    // Keeps the next attribute aligned to 4 bytes: three halves are 6 bytes but take 8, and two
    // halves take 4.
    return RoundUp(format.dwComponents * (dwType == GL_FLOAT ? sizeof(float) : sizeof(uint16_t)), 4);
}

void LayOut(tagVBINFO& buffer)
{
    for (const tagATTRIBFORMAT& format : ATTRIB_FORMATS)
    {
        if (!(buffer.dwAttribs & format.Bit()))
            continue;
        // The stride so far is this attribute's offset. The sprite layout in floats puts the
        // position at 0, the colour at 12 and the texture coordinates at 16, for a stride of 24;
        // with halves for both it is 0, 8, 12 and 16.
        const tagVBATTRIB& attrib = buffer.*format.pAttrib = {buffer.dwStride, ChooseType(format)};
        buffer.dwStride += SizeOf(format, attrib.dwType);
    }
    if (rsCurrent.dwVertexPadding != 0)
        buffer.dwStride = RoundUp(buffer.dwStride, rsCurrent.dwVertexPadding);
}

void CopyAsHalves(uint8_t* pOut, const uint8_t* pIn, uint32_t dwComponents)
{
    for (uint32_t i = 0; i < dwComponents; ++i)
    {
        float fValue = 0;
        // Copied bytewise because the caller's offsets and stride need not align the floats.
        std::memcpy(&fValue, pIn + i * sizeof(fValue), sizeof(fValue));
        const uint16_t half = FloatToHalf(fValue);
        std::memcpy(pOut + i * sizeof(half), &half, sizeof(half));
    }
}

void CopyAttribute(const tagVBINFO& buffer, const tagVERTEXSOURCE& source, const tagATTRIBFORMAT& format)
{
    const tagVBATTRIB& attrib = buffer.*format.pAttrib;
    for (size_t i = 0; i < buffer.dwVertices; ++i)
    {
        uint8_t* pOut = buffer.pVertexData.Data() + i * buffer.dwStride + attrib.dwOffset;
        const uint8_t* pIn =
            static_cast<const uint8_t*>(source.pData) + i * source.dwStride + source.*format.pSourceOffset;
        // Halves are converted one by one, and a padding half after three of them stays zero from
        // the allocation. Other types are laid out as in the source, so their size in the buffer
        // is also the number of bytes to read.
        if (attrib.dwType == GL_HALF_FLOAT_OES)
            CopyAsHalves(pOut, pIn, format.dwComponents);
        else
            std::memcpy(pOut, pIn, SizeOf(format, attrib.dwType));
    }
}

void FillVertices(tagVBINFO& buffer, const tagVBDESC& desc)
{
    // Widened before multiplying so that the product is not cut to 32 bits. The zeros matter,
    // since attributes that the source lacks are never written.
    buffer.pVertexData = CMemBlock::AllocZeroed(size_t{buffer.dwStride} * desc.dwVertices);
    buffer.dwVertexBytes = buffer.pVertexData.Size();
    // Without memory the count drops to 0, which turns the copy loops and later draws into no-ops.
    buffer.dwVertices = buffer.pVertexData ? desc.dwVertices : 0;
    if (!desc.source.pData)
        return;

    for (const tagATTRIBFORMAT& format : ATTRIB_FORMATS)
    {
        const bool bInSource = format.dwSlot == VTX_SLOT_POSITION || desc.source.*format.pSourceOffset != 0;
        if (bInSource && (buffer.dwAttribs & format.Bit()))
            CopyAttribute(buffer, desc.source, format);
    }
}

// Takes the caller's index if there is one, else makes it. For quads, `i` = 7 is in quad 1 at
// corner 1, which gives 1 * 4 + 1 = 5.
uint16_t IndexAt(const tagVBDESC& desc, uint32_t i)
{
    if (desc.pIndices)
        return desc.pIndices[i];
    if (!(desc.dwFlags & VBF_QUAD_INDICES))
        return i;
    const uint32_t dwQuad = i / INDICES_PER_QUAD;
    // Indices left over after the last whole quad become 0. With 8 indices, numbers 6 and 7 belong
    // to no whole quad.
    const bool bWholeQuad = dwQuad < desc.dwIndices / INDICES_PER_QUAD;
    return bWholeQuad ? dwQuad * VERTICES_PER_QUAD + QUAD_CORNERS[i % INDICES_PER_QUAD] : 0;
}

void FillIndices(tagVBINFO& buffer, const tagVBDESC& desc)
{
    buffer.pIndexData = CMemBlock::Alloc(desc.dwIndices * sizeof(uint16_t));
    buffer.dwIndexBytes = buffer.pIndexData.Size();
    buffer.dwIndices = buffer.pIndexData ? desc.dwIndices : 0;
    auto* pIndices = reinterpret_cast<uint16_t*>(buffer.pIndexData.Data());
    for (uint32_t i = 0; i < buffer.dwIndices; ++i)
        pIndices[i] = IndexAt(desc, i);
}

void MoveToGL(tagVBINFO& buffer)
{
    // `dwIndices` outlives the copy that is freed next, because draws still check their range
    // against it.
    if (buffer.dwIndices != 0)
        buffer.dwIB = CreateGLBuffer(GL_ELEMENT_ARRAY_BUFFER, std::as_bytes(buffer.pIndexData.Bytes()), GL_STATIC_DRAW);
    buffer.pIndexData = {};
    buffer.dwIndexBytes = 0;

    const bool bDynamic = (buffer.dwFlags & VBF_DYNAMIC) != 0;
    buffer.dwVB = CreateGLBuffer(GL_ARRAY_BUFFER, std::as_bytes(buffer.pVertexData.Bytes()),
                                 bDynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    // A dynamic buffer keeps its vertices so that they can be changed here and sent again with
    // `UpdateVertexData`.
    if (!bDynamic)
        buffer.pVertexData = {};
    buffer.dwVertexBytes = buffer.pVertexData.Size();
}

/// What GL takes for a pointer: an address in our copy, or an offset into its own buffer.
const void* Locate(const tagVBINFO& buffer, const CMemBlock& copy, size_t offset)
{
    const uintptr_t base = buffer.dwFlags & VBF_CLIENT_MEMORY ? reinterpret_cast<uintptr_t>(copy.Data()) : 0;
    return reinterpret_cast<const void*>(base + offset);
}
} // namespace

CVertexBufferHandle CreateVertexBuffer(const tagVBDESC& desc)
{
    CVertexBufferHandle pBuffer(new (std::nothrow)
                                    tagVBINFO{.dwAttribs = ChooseAttribs(desc), .dwFlags = desc.dwFlags});
    if (!pBuffer)
        return nullptr;

    // The order is fixed: filling needs the stride and offsets from the layout, and the move to GL
    // frees the copies that filling wrote.
    LayOut(*pBuffer);
    FillVertices(*pBuffer, desc);
    if (desc.dwIndices != 0)
        FillIndices(*pBuffer, desc);
    if (!(desc.dwFlags & VBF_CLIENT_MEMORY))
        MoveToGL(*pBuffer);
    return pBuffer;
}

void DeleteVertexBuffer(tagVBINFO* pBuffer)
{
    // Takes ownership first, so the record and its copies are freed on both ways out. Buffers in
    // client memory have no GL names to delete.
    const std::unique_ptr<tagVBINFO> pOwned(pBuffer);
    if (!pOwned || (pOwned->dwFlags & VBF_CLIENT_MEMORY))
        return;
    glDeleteBuffers(1, &pOwned->dwVB);
    // GL ignores the name 0, so a buffer without indices needs no check.
    glDeleteBuffers(1, &pOwned->dwIB);
}

void BindVertexBuffer(const tagVBINFO& buffer)
{
    // A position-only pass still needs weights and blend indices, since they move the positions of
    // skinned vertices.
    const uint32_t dwWanted = rsCurrent.bPositionOnly ? VTX_ATTR_POSITION | SKINNING_ATTRIBS : UINT32_MAX;
    // Bound before the pointers, which GL ties to it. A client-memory buffer has the name 0 here,
    // and its pointers are then plain addresses.
    glBindBuffer(GL_ARRAY_BUFFER, buffer.dwVB);
    for (const tagATTRIBFORMAT& format : ATTRIB_FORMATS)
    {
        if (!(buffer.dwAttribs & dwWanted & format.Bit()))
            continue;
        const tagVBATTRIB& attrib = buffer.*format.pAttrib;
        SetVertexAttribPointer(format.dwSlot, static_cast<int32_t>(format.dwComponents), attrib.dwType, buffer.dwStride,
                               Locate(buffer, buffer.pVertexData, attrib.dwOffset));
    }
    // A buffer without indices of its own is drawn with whichever ones the caller has bound.
    if (buffer.dwIndices != 0 && (buffer.dwIB != 0 || buffer.pIndexData))
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer.dwIB);
}

void UpdateVertexData(std::span<const uint8_t> data, uint32_t dwOffset)
{
    glBufferSubData(GL_ARRAY_BUFFER, dwOffset, static_cast<GLsizeiptr>(data.size()), data.data());
}

void DrawTriangles(const tagVBINFO& buffer, uint32_t dwFirstIndex, uint32_t dwIndexCount)
{
    // With the first index known to be in range, the subtraction below cannot wrap.
    if (dwIndexCount == 0 || dwFirstIndex >= buffer.dwIndices || buffer.dwVertices == 0)
        return;
    // Cuts a run that goes past the end: of 36 indices, 12 from number 30 leave 6, or two
    // triangles.
    const uint32_t dwCount = std::min(dwIndexCount, buffer.dwIndices - dwFirstIndex);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(dwCount), GL_UNSIGNED_SHORT,
                   Locate(buffer, buffer.pIndexData, dwFirstIndex * sizeof(uint16_t)));
    rsCurrent.dwTris += dwCount / 3;
}

CVertexBufferHandle CreateQuadBuffer(uint32_t dwQuads)
{
    // Its users write whole `tagQUADVERTEX` records, whatever format the meshes are kept in.
    const CScopedValue floats(rsCurrent.dwHalfAttribs, 0);
    // Padding could stretch the stride beyond the 24 bytes of a record, and callers index the
    // vertices by record. Both overrides end with this function.
    const CScopedValue unpadded(rsCurrent.dwVertexPadding, 0);
    // Indices have 16 bits, so they reach 65536 vertices, or 16384 quads.
    CVertexBufferHandle pBuffer = CreateVertexBuffer({.dwAttribs = VTX_LAYOUT_SPRITE,
                                                      .dwVertices = dwQuads * VERTICES_PER_QUAD,
                                                      .dwIndices = dwQuads * INDICES_PER_QUAD,
                                                      .dwFlags = VBF_CLIENT_MEMORY | VBF_QUAD_INDICES});
    return pBuffer && pBuffer->pVertexData && pBuffer->pIndexData ? std::move(pBuffer) : nullptr;
}

void DrawQuadBuffer(const tagVBINFO& buffer, uint32_t dwFirstQuad, uint32_t dwQuads)
{
    SetVertexAttribMask(VTX_LAYOUT_SPRITE);
    BindVertexBuffer(buffer);
    // Three quads from quad 2 on are 18 indices from number 12 on.
    DrawTriangles(buffer, dwFirstQuad * INDICES_PER_QUAD, dwQuads * INDICES_PER_QUAD);
}

uint16_t FloatToHalf(float fValue)
{
    constexpr uint32_t HALF_INFINITY = 0x7c00;
    constexpr uint32_t HALF_NAN = 0x7e00;
    constexpr uint32_t EXPONENT_REBIAS = (127 - 15) << 23;
    constexpr uint32_t DROPPED_BITS = 13;

    const uint32_t dwSign = std::signbit(fValue) ? 0x8000 : 0;
    const float fMagnitude = std::abs(fValue);
    // Tested before the range checks, because comparisons with NaN are false and would let it
    // through to the last line.
    if (std::isnan(fValue))
        return dwSign | HALF_NAN;
    // 65504 is the largest finite half, and infinity itself also ends up here.
    if (fMagnitude > 65504)
        return dwSign | HALF_INFINITY;
    // Below 2^-14 a half has no implicit leading bit and counts in steps of 2^-24. Multiplying by
    // 2^37 and dropping 13 bits yields that count: 2^-15 becomes 0x200.
    if (fMagnitude < 0x1p-14f)
        return dwSign | static_cast<uint32_t>(fMagnitude * 0x1p37f) >> DROPPED_BITS;
    // Moves the exponent from a bias of 127 to one of 15, then drops the 13 mantissa bits that do
    // not fit. For 1.0, 0x3f800000 becomes 0x07800000 and then 0x3c00.
    return dwSign | (std::bit_cast<uint32_t>(fMagnitude) - EXPONENT_REBIAS) >> DROPPED_BITS;
}
