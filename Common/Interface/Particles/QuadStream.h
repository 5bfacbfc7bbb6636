/// The quads of particles and billboards: how their corners lie, and how a run of them is drawn.
#pragma once

#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Draw/VertexBuffer.h"

/// Top-left, top-right, bottom-right, bottom-left.
using CQuad = std::span<tagQUADVERTEX, VERTICES_PER_QUAD>;

/// The vectors reach from the centre to the middles of the right and the top edge.
void FillQuad(CQuad quad, const tagVEC3& vCenter, const tagVEC3& vRight, const tagVEC3& vUp, uint32_t dwColor,
              const tagFRECT& rcUV = UV_WHOLE);
/// Moves a quad into the 2D view, taking its x and y as distances to the right of a point and below it.
void HangQuadFrom(CQuad quad, tagVEC2 vAnchor);

/// Collects quads in a buffer from `CreateQuadBuffer`, and draws them unlit and from both sides when the scope is
/// left. That is one draw call, unless they are more than the whole buffer holds.
class [[nodiscard]] CQuadStream : CPinned
{
public:
    /// The cursor is the buffer's next free quad. It starts over when the expected quads do not fit behind it.
    CQuadStream(tagVBINFO& quadBuffer, tagITEXINFO* pImage, uint32_t& dwQuadCursor, int32_t nExpected);
    ~CQuadStream() { Flush(); }

    /// The next quad, to be filled before another is asked for.
    CQuad Next();

private:
    uint32_t Capacity() const { return buffer.dwVertices / VERTICES_PER_QUAD; }
    void Flush();

    tagVBINFO& buffer;
    tagITEXINFO* pTexture;
    uint32_t& dwCursor;
    uint32_t dwPending = 0;
};
