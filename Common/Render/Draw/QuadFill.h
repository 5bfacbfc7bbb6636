/// Writing the quads of a buffer from `CreateQuadBuffer`.
#pragma once

#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Draw/VertexBuffer.h"

/// Top-left, top-right, bottom-right, bottom-left.
using CQuad = std::span<tagQUADVERTEX, VERTICES_PER_QUAD>;

inline CQuad GetQuad(const tagVBINFO& buffer, size_t index)
{
    return buffer.Vertices<tagQUADVERTEX>().subspan(index * VERTICES_PER_QUAD).first<VERTICES_PER_QUAD>();
}

/// The vectors reach from the centre to the middles of the right and the top edge.
inline void FillQuad(CQuad quad, const tagVEC3& vCenter, const tagVEC3& vRight, const tagVEC3& vUp, uint32_t dwColor,
                     const tagFRECT& rcUV = UV_WHOLE)
{
    quad[0] = {vCenter - vRight + vUp, dwColor, {rcUV.left, rcUV.top}};
    quad[1] = {vCenter + vRight + vUp, dwColor, {rcUV.right, rcUV.top}};
    quad[2] = {vCenter + vRight - vUp, dwColor, {rcUV.right, rcUV.bottom}};
    quad[3] = {vCenter - vRight - vUp, dwColor, {rcUV.left, rcUV.bottom}};
}

/// By its edges, which stay exact, so that neighbours meet without a seam.
inline void FillQuadRect(CQuad quad, const tagFRECT& rc, float z, uint32_t dwColor, const tagFRECT& rcUV)
{
    quad[0] = {{rc.left, rc.top, z}, dwColor, {rcUV.left, rcUV.top}};
    quad[1] = {{rc.right, rc.top, z}, dwColor, {rcUV.right, rcUV.top}};
    quad[2] = {{rc.right, rc.bottom, z}, dwColor, {rcUV.right, rcUV.bottom}};
    quad[3] = {{rc.left, rc.bottom, z}, dwColor, {rcUV.left, rcUV.bottom}};
}

/// Moves a quad into the 2D view, taking its x and y as distances to the right of a point and below it.
inline void HangQuadFrom(CQuad quad, tagVEC2 vAnchor)
{
    for (tagQUADVERTEX& vertex : quad)
    {
        vertex.vPosition.x += vAnchor.x;
        vertex.vPosition.y = vAnchor.y - vertex.vPosition.y;
    }
}
