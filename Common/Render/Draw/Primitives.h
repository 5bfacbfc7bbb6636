/// Fans, strips and lines from main memory.
#pragma once

#include "Common/Core/Maths/Projection.h"

struct tagITEXINFO;

/// With the bound texture and the current matrices.
void DrawIndexedFan(std::span<const tagSCREENVERTEX> vertices, std::span<const uint16_t> indices);
/// With the bound texture, in screen pixels with y downward, over whatever is there.
void DrawIndexedStripPixels(std::span<const tagSCREENVERTEX> vertices, std::span<const uint16_t> indices);

/// In units of the 2D view.
void DrawLine2D(const tagVEC3& vStart, const tagVEC3& vEnd, uint32_t dwColor);

struct tagLINEEND
{
    tagVEC3 vPosition;
    uint32_t dwColor = 0;
};

/// A band in the world that faces the camera. The texture's u runs along it; `bAcross` reverses its v.
void DrawLine3D(tagITEXINFO* pTexture, float fWidth, const tagLINEEND& start, const tagLINEEND& end, bool bAcross);
