/// Draws a run of quads from one texture through a client-memory vertex buffer.
#pragma once

#include "Common/Core/Maths/Rect.h"
#include "Platform/System/Handle.h"

#include <span>

struct tagITEXINFO;
struct tagVBINFO;

struct tagPARTICLEVERTEX
{
    tagVEC3 vPosition;
    uint32_t dwColor = 0;
    tagVEC2 vUV;
};

/// Top-left, top-right, bottom-right, bottom-left.
using CQuad = std::span<tagPARTICLEVERTEX, 4>;
using CVertexBufferRef = std::shared_ptr<tagVBINFO>;

class CQuadStream;
