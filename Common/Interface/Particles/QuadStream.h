/// How a run of particles or billboards is drawn.
#pragma once

#include "Common/Render/Draw/QuadFill.h"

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
