/*
 * Decides whether a mesh can be used, from its index list first and then from every coordinate.
 */
#include "Platform/Collision/MeshInterface.h"

#include <cmath>

namespace Opcode
{
namespace
{
/// With more, a node's offset would not fit its link.
constexpr size_t MAX_TRIANGLES = 1 << 26;
constexpr float MAX_COORDINATE = 1e18f;
} // namespace

bool MeshInterface::IsValid() const
{
    const size_t vertexCount = vertices.size() / sizeof(Point);
    // The size test must come first, as `max` needs a range that is not empty.
    if (indices.size() < 3 || indices.size() / 3 > MAX_TRIANGLES || std::ranges::max(indices) >= vertexCount)
        return false;

    bool bValid = true;
    for (size_t i = 0; i < 3 * vertexCount; ++i)
    {
        float fCoordinate;
        std::memcpy(&fCoordinate, &vertices[i * sizeof(float)], sizeof(float));
        // NaN fails this comparison too.
        bValid &= std::abs(fCoordinate) <= MAX_COORDINATE;
    }
    return bValid;
}
} // namespace Opcode
