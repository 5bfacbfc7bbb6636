/// The kit's view of a triangle mesh that somebody else owns.
#pragma once

#include "Platform/Collision/Shapes.h"

#include <cstdint>
#include <cstring>
#include <span>

namespace Opcode
{
struct MeshInterface
{
    uint32_t GetTriangleCount() const { return static_cast<uint32_t>(indices.size() / 3); }

    Point GetVertex(size_t vertex) const
    {
        Point point;
        std::memcpy(&point, &vertices[vertex * sizeof(Point)], sizeof(Point));
        return point;
    }

    Triangle GetTriangle(uint32_t dwTriangle) const
    {
        const size_t first = size_t{3} * dwTriangle;
        return {GetVertex(indices[first]), GetVertex(indices[first + 1]), GetVertex(indices[first + 2])};
    }

    /// It has triangles, they name vertices that exist, and those are of a size one can compute with.
    bool IsValid() const;

    std::span<const std::byte> vertices; ///< Three floats each.
    std::span<const uint32_t> indices;   ///< Three for each triangle.
};
} // namespace Opcode
