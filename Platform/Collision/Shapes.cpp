/*
 * Computes overlaps, hits and nearest points in plain float arithmetic, without any shared state.
 * Triangles and boxes are carried forward through a pose by `Transformed`, while `IntoModel` takes
 * a ray backwards through it. The box tests are cheap and lean towards a hit, whereas the triangle
 * tests compare without slack. `Stab` and `NearestPoint` both describe their point by the weights
 * u of corner B and v of corner C.
 */
#include "Platform/Collision/Shapes.h"

#include <cmath>

namespace Opcode
{
namespace
{
/// Box tests give this share of slack, so that rounding never hides a triangle from the exact test.
constexpr float SLACK = 1.00001f;

Point operator-(const Point& a, const Point& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Point operator*(const Point& a, float s)
{
    return {a[0] * s, a[1] * s, a[2] * s};
}

float Dot(const Point& a, const Point& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Point Cross(const Point& a, const Point& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float Length(const Point& a)
{
    return std::sqrt(Dot(a, a));
}

// Row 3 is the translation.
Point Row(const Pose& pose, size_t row)
{
    return {pose[4 * row], pose[4 * row + 1], pose[4 * row + 2]};
}

Point Column(const Pose& pose, size_t column)
{
    return {pose[column], pose[4 + column], pose[8 + column]};
}

Point Moved(const Point& point, const Pose& pose)
{
    return {Dot(point, Column(pose, 0)) + pose[12], Dot(point, Column(pose, 1)) + pose[13],
            Dot(point, Column(pose, 2)) + pose[14]};
}

Triangle EdgesOf(const Triangle& corners)
{
    return {corners[1] - corners[0], corners[2] - corners[1], corners[0] - corners[2]};
}

// Corners are measured from a[0], which keeps precision for triangles far from the origin. Shadows
// that merely touch do not separate. An axis of zero length, as parallel edges produce, makes
// every shadow 0 and so never separates either.
bool Separates(const Point& axis, const Triangle& a, const Triangle& b)
{
    const auto shadow = [&](const Triangle& corners) {
        return std::minmax({Dot(corners[0] - a[0], axis), Dot(corners[1] - a[0], axis), Dot(corners[2] - a[0], axis)});
    };
    const auto [fLowA, fHighA] = shadow(a);
    const auto [fLowB, fHighB] = shadow(b);
    return fHighA < fLowB || fHighB < fLowA;
}

/// How far along an edge, from 0 to 1, its point nearest to an offset from its start lies.
float NearestOnEdge(const Point& offset, const Point& edge)
{
    const float fSquared = Dot(edge, edge);
    // An edge whose ends coincide has no direction to divide by, so its start is taken.
    return fSquared > 0 ? std::clamp(Dot(offset, edge) / fSquared, 0.0f, 1.0f) : 0;
}
} // namespace

Triangle Transformed(const Triangle& corners, const Pose& pose)
{
    return {Moved(corners[0], pose), Moved(corners[1], pose), Moved(corners[2], pose)};
}

Box Transformed(const Box& box, const Pose& pose)
{
    Box moved = {Moved(box.center, pose)};
    for (size_t axis = 0; axis < 3; ++axis)
    {
        // Absolute values add up the most that each extent can contribute to this axis. Under a
        // quarter turn about z, extents of 1, 2 and 3 become about 2, 1 and 3.
        const auto [x, y, z] = Column(pose, axis);
        moved.extents[axis] = Dot(box.extents, {std::abs(x), std::abs(y), std::abs(z)}) * SLACK;
    }
    return moved;
}

std::optional<Ray> IntoModel(const Ray& ray, const Pose& pose)
{
    // These cross products, divided by the determinant `fVolume`, give the inverse of the pose's
    // 3×3 part, even when it scales or shears.
    const Triangle inverse = {Cross(Row(pose, 1), Row(pose, 2)), Cross(Row(pose, 2), Row(pose, 0)),
                              Cross(Row(pose, 0), Row(pose, 1))};
    const float fVolume = Dot(Row(pose, 0), inverse[0]);
    const float fLength = Length(ray.direction);
    // `isnormal` turns away zero, but also denormal, infinite and NaN values, whose reciprocals
    // would be useless.
    if (!std::isnormal(fVolume) || !std::isnormal(fLength))
        return std::nullopt;

    const auto undo = [&](const Point& v) {
        return Point{Dot(v, inverse[0]), Dot(v, inverse[1]), Dot(v, inverse[2])} * (1 / fVolume);
    };
    // The direction has length 1 in the world and is not normalised again afterwards. Under a pose
    // that doubles sizes it becomes 0.5 long, so a hit 3 model units away is reported at distance
    // 6.
    return Ray{undo(ray.origin - Row(pose, 3)), undo(ray.direction * (1 / fLength))};
}

bool Overlap(const Box& a, const Box& b)
{
    for (size_t axis = 0; axis < 3; ++axis)
        if (std::abs(a.center[axis] - b.center[axis]) > (a.extents[axis] + b.extents[axis]) * SLACK)
            return false;
    return true;
}

bool Overlap(const Sphere& sphere, const Box& box)
{
    // On an axis where the centre lies within the box's span the gap is 0, so a centre inside the
    // box always overlaps.
    Point gap;
    for (size_t axis = 0; axis < 3; ++axis)
        gap[axis] = std::max(std::abs(sphere.center[axis] - box.center[axis]) - box.extents[axis], 0.0f);
    return Length(gap) <= sphere.fRadius * SLACK;
}

/// Two triangles are apart exactly when some direction shows a gap between them, and only these few can.
bool Overlap(const Triangle& a, const Triangle& b)
{
    const Triangle edgesA = EdgesOf(a);
    const Triangle edgesB = EdgesOf(b);
    const Point normalA = Cross(edgesA[0], edgesA[1]);
    const Point normalB = Cross(edgesB[0], edgesB[1]);
    const auto apart = [&](const Point& axis) { return Separates(axis, a, b); };
    if (apart(normalA) || apart(normalB))
        return false;

    // Crossed edges cannot part triangles that share a plane, since those products all point along
    // the common normal. The products of a normal and its own edges lie in the plane and do that
    // job.
    for (size_t i = 0; i < 3; ++i)
    {
        // The world's own axes part triangles that have collapsed and so have no normal.
        if (apart(Row(IDENTITY_POSE, i)) || apart(Cross(normalA, edgesA[i])) || apart(Cross(normalB, edgesB[i])) ||
            std::ranges::any_of(edgesB, [&](const Point& edge) { return apart(Cross(edgesA[i], edge)); }))
            return false;
    }
    return true;
}

bool Reaches(const Ray& ray, const Box& box, float fLimit)
{
    // The interval along the ray is narrowed axis by axis. From 0 towards a box centred at 10 with
    // extent 2 it runs from about 8 to 12; a limit of 5 cuts the end to 5, and the box is missed.
    // Starting at 0 rules out boxes behind the origin.
    float fEnter = 0;
    float fLeave = fLimit;
    for (size_t axis = 0; axis < 3; ++axis)
    {
        const float fOffset = box.center[axis] - ray.origin[axis];
        // The slack grows with the distance to the box, as the rounding error does.
        const float fReach = box.extents[axis] + std::abs(fOffset) * (SLACK - 1);
        // A ray parallel to this pair of faces has no crossing to compute, and dividing by 0 could
        // yield NaN. It only has to start between them.
        if (ray.direction[axis] == 0)
        {
            if (std::abs(fOffset) > fReach)
                return false;
            continue;
        }
        const float fInverse = 1 / ray.direction[axis];
        const float fHalf = fReach * std::abs(fInverse);
        fEnter = std::max(fEnter, fOffset * fInverse - fHalf);
        fLeave = std::min(fLeave, fOffset * fInverse + fHalf);
    }
    return fEnter <= fLeave;
}

std::optional<Contact> Stab(const Ray& ray, const Triangle& corners, bool bFrontOnly)
{
    const Point ab = corners[1] - corners[0];
    const Point ac = corners[2] - corners[0];
    const Point normal = Cross(ab, ac);
    const float fFacing = -Dot(ray.direction, normal);
    // Zero means that the ray runs along the plane or that the triangle has no area, and nothing
    // may be divided by it. A ray that meets the back has a negative value, whose sign cancels out
    // in the quotients below.
    if (fFacing == 0 || (bFrontOnly && fFacing < 0))
        return std::nullopt;

    const Point offset = ray.origin - corners[0];
    const Point moment = Cross(offset, ray.direction);
    // For corners (0,0,0), (1,0,0), (0,1,0) and a ray from (0.25,0.25,2) along (0,0,-1), this
    // gives distance 2 and u = v = 0.25.
    const Contact contact = {Dot(offset, normal) / fFacing, Dot(ac, moment) / fFacing, -Dot(ab, moment) / fFacing};
    const bool bInside = contact.u >= 0 && contact.v >= 0 && contact.u + contact.v <= 1;
    return bInside && contact.fDistance >= 0 ? std::optional(contact) : std::nullopt;
}

/// The point lies straight below, where that is inside the triangle, or else on an edge.
Contact NearestPoint(const Point& point, const Triangle& corners)
{
    const Point ab = corners[1] - corners[0];
    const Point ac = corners[2] - corners[0];
    const Point offset = point - corners[0];
    const auto at = [&](float u, float v) { return Contact{Length(offset - ab * u - ac * v), u, v}; };

    const Point normal = Cross(ab, ac);
    // A triangle without area has no plane to project onto and is handled by its edges alone.
    if (const float fSquared = Dot(normal, normal); fSquared > 0)
    {
        const float u = Dot(Cross(offset, ac), normal) / fSquared;
        const float v = Dot(Cross(ab, offset), normal) / fSquared;
        if (u >= 0 && v >= 0 && u + v <= 1)
            return at(u, v);
    }
    const float fAlongBC = NearestOnEdge(offset - ab, ac - ab);
    // On BC the weights add up to 1: a quarter of the way from B gives u = 0.75 and v = 0.25.
    const std::array onEdges = {at(NearestOnEdge(offset, ab), 0), at(0, NearestOnEdge(offset, ac)),
                                at(1 - fAlongBC, fAlongBC)};
    return std::ranges::min(onEdges, {}, &Contact::fDistance);
}
} // namespace Opcode
