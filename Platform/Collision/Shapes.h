/// The collision kit's geometry, and the exact tests between its shapes.
#pragma once

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace Opcode
{
using Point = std::array<float, 3>;
using Triangle = std::array<Point, 3>;

/// An affine transform for row vectors, with the translation in elements 12 to 14. It may scale and shear.
using Pose = std::array<float, 16>;
constexpr Pose IDENTITY_POSE = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

/// A box by its corners; it starts out holding nothing.
struct Bounds
{
    static constexpr float HUGE_VALUE = std::numeric_limits<float>::max();

    /// Written out, since a loop would keep the corners out of registers.
    void Add(const Bounds& other)
    {
        low = {std::min(low[0], other.low[0]), std::min(low[1], other.low[1]), std::min(low[2], other.low[2])};
        high = {std::max(high[0], other.high[0]), std::max(high[1], other.high[1]), std::max(high[2], other.high[2])};
    }

    Point low = {HUGE_VALUE, HUGE_VALUE, HUGE_VALUE};
    Point high = {-HUGE_VALUE, -HUGE_VALUE, -HUGE_VALUE};
};

/// A box by its centre and half its size.
struct Box
{
    Point center{};
    Point extents{};
};

struct Ray
{
    Point origin{};
    Point direction{};
};

struct Sphere
{
    Point center{};
    float fRadius = 0;
};

/// The point A + u·(B - A) + v·(C - A) of a triangle, and how far away it is.
struct Contact
{
    float fDistance = 0;
    float u = 0;
    float v = 0;
};

inline Bounds BoundsOf(const Triangle& corners)
{
    Bounds bounds = {corners[0], corners[0]};
    bounds.Add({corners[1], corners[1]});
    bounds.Add({corners[2], corners[2]});
    return bounds;
}

Triangle Transformed(const Triangle& corners, const Pose& pose);
/// An upright box around the transformed one.
Box Transformed(const Box& box, const Pose& pose);
/// The ray as a model in that pose sees it, with distances along it still in the world's units. Nothing for a ray
/// without direction or a pose that flattens the model.
std::optional<Ray> IntoModel(const Ray& ray, const Pose& pose);

bool Overlap(const Box& a, const Box& b);
bool Overlap(const Sphere& sphere, const Box& box);
bool Overlap(const Triangle& a, const Triangle& b);
/// Whether the ray meets the box within a distance.
bool Reaches(const Ray& ray, const Box& box, float fLimit);

/// The front is the side that (B - A) × (C - A) points to.
std::optional<Contact> Stab(const Ray& ray, const Triangle& corners, bool bFrontOnly);
Contact NearestPoint(const Point& point, const Triangle& corners);
} // namespace Opcode
