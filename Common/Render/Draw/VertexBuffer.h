/// Vertex buffers: vertices of any layout, repacked into one interleaved array in GL's memory or in our own.
#pragma once

#include "Common/Core/Maths/Vector.h"
#include "Common/Core/Memory/Memory.h"
#include "Common/Render/Draw/VertexAttribs.h"

#include <span>

constexpr uint32_t VBF_QUAD_INDICES = 0x00000001;  ///< Without index data, two triangles for every four vertices.
constexpr uint32_t VBF_AUX_ATTR = 0x00010000;      ///< Allows the auxiliary attribute.
constexpr uint32_t VBF_DYNAMIC = 0x00800000;       ///< The vertices will change, so their copy is kept.
constexpr uint32_t VBF_CLIENT_MEMORY = 0x80000000; ///< No GL buffers: draws read the copies.

/// Where an attribute lies in a vertex, and its GL type.
struct tagVBATTRIB
{
    uint32_t dwOffset = 0;
    uint32_t dwType = 0;
};

struct tagVBINFO
{
    /// The copy of the vertices, as records that match the buffer's layout.
    template <typename TVertex>
    std::span<TVertex> Vertices() const
    {
        return {reinterpret_cast<TVertex*>(pVertexData.Data()), pVertexData.Size() / sizeof(TVertex)};
    }

    uint32_t dwAttribs = 0;
    uint32_t dwStride = 0;
    uint32_t dwFlags = 0;
    uint32_t dwVB = 0;
    uint32_t dwIB = 0;
    uint32_t dwVertices = 0;
    uint32_t dwIndices = 0;
    CMemBlock pVertexData;
    uint32_t dwVertexBytes = 0; ///< Of the copy, so 0 once that is freed.
    CMemBlock pIndexData;
    uint32_t dwIndexBytes = 0;
    tagVBATTRIB Position, BlendWeight, BlendIndices, Normal, TexCoord0, TexCoord1, Color, Aux;
};

/// Vertices to copy from. The offsets are bytes into one of them; 0 means there is none, but for the position.
struct tagVERTEXSOURCE
{
    const void* pData = nullptr; ///< Without it the buffer's vertices are zeros.
    uint32_t dwStride = 0;
    uint32_t dwPosition = 0;
    uint32_t dwBlendWeight = 0;
    uint32_t dwBlendIndices = 0;
    uint32_t dwNormal = 0;
    uint32_t dwTexCoord0 = 0;
    uint32_t dwTexCoord1 = 0;
    uint32_t dwColor = 0;
    uint32_t dwAux = 0;
};

struct tagVBDESC
{
    /// Weights and blend indices come as a pair; the second texture coordinates bring the first.
    uint32_t dwAttribs = 0;
    tagVERTEXSOURCE source;
    uint32_t dwVertices = 0;
    const uint16_t* pIndices = nullptr; ///< Without them the indices count up, or make quads.
    uint32_t dwIndices = 0;
    uint32_t dwFlags = 0;
};

void DeleteVertexBuffer(tagVBINFO* pBuffer);
using CVertexBufferHandle = CHandle<tagVBINFO, DeleteVertexBuffer>;

/// Null when there is no memory for the record. Without memory for its vertices or indices it has none of those.
CVertexBufferHandle CreateVertexBuffer(const tagVBDESC& desc);
/// Binds the buffers and points the attributes at them. Enabling the arrays is left to `SetVertexAttribMask`.
void BindVertexBuffer(const tagVBINFO& buffer);
/// Overwrites a part of the bound array buffer.
void UpdateVertexData(std::span<const uint8_t> data, uint32_t dwOffset);
/// Draws a run of the bound buffer's indices as a triangle list, and counts the triangles.
void DrawTriangles(const tagVBINFO& buffer, uint32_t dwFirstIndex, uint32_t dwIndexCount);

/// A vertex of `VTX_LAYOUT_SPRITE`.
struct tagQUADVERTEX
{
    tagVEC3 vPosition;
    uint32_t dwColor = 0;
    tagVEC2 vUV;
};

constexpr uint32_t VERTICES_PER_QUAD = 4;
constexpr uint32_t INDICES_PER_QUAD = 6;

/// A buffer in main memory for quads that are rebuilt every frame. Each is four `tagQUADVERTEX` around its edge.
/// Null unless there is memory for all of it.
CVertexBufferHandle CreateQuadBuffer(uint32_t dwQuads);
/// Binds such a buffer and draws a run of its quads with the bound texture.
void DrawQuadBuffer(const tagVBINFO& buffer, uint32_t dwFirstQuad, uint32_t dwQuads);

/// Truncates the mantissa; what is beyond 65504 becomes infinite.
uint16_t FloatToHalf(float fValue);
