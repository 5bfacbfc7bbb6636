/*
 * Tests a ray, a sphere or a second model against the triangles of a model, using its tree of
 * boxes to skip whatever is out of reach. The ray and the sphere go through `WalkModel` with a box
 * test that prunes and a visitor that records triangles, while two models are compared by `Touch`,
 * which descends both trees together. The ray is brought into the model's space once; the other
 * two tests carry boxes and triangles into the world as they meet them. The result is `CONTACT` or
 * 0, with the details in the caller's list or cache.
 */
#include "Platform/Collision/Colliders.h"

namespace Opcode
{
namespace
{
template <typename TEnter, typename TVisit>
void WalkModel(const BaseModel& model, const TEnter& enter, const TVisit& visit)
{
    // The root can itself be a leaf, which is then visited directly, with neither a tree nor a box
    // test. A model without a root visits nothing.
    if (const auto root = model.GetRootLink())
        IsLeaf(*root) ? visit(TriangleOf(*root)) : model.GetTree()->Walk(enter, visit);
}

/// A node or a triangle of a model, in the world.
struct Branch
{
    // Model and pose are held by reference and handed on to each child, so both must outlive the
    // whole descent.
    Branch(const BaseModel& owner, const Pose& ownerPose, uint32_t dwOwnLink)
        : model(owner), pose(ownerPose), dwLink(dwOwnLink)
    {
        if (!IsLeaf(dwLink))
        {
            node = model.GetTree()->GetNode(dwLink);
            node.box = Transformed(node.box, pose);
            return;
        }
        corners = Transformed(model.GetMesh().GetTriangle(TriangleOf(dwLink)), pose);
        // A triangle gets a box of its own, so that `Touch` can test it against a node in the same
        // way as two nodes.
        const auto [low, high] = BoundsOf(corners);
        for (size_t axis = 0; axis < 3; ++axis)
        {
            node.box.center[axis] = (low[axis] + high[axis]) / 2;
            // The larger of the two distances, because rounding can put the centre slightly off
            // the middle and the box must still reach both ends.
            node.box.extents[axis] = std::max(high[axis] - node.box.center[axis], node.box.center[axis] - low[axis]);
        }
    }

    Branch Child(uint32_t dwChild) const { return {model, pose, dwChild}; }
    /// A triangle cannot be opened, so it counts as smaller than any node.
    float Size() const { return IsLeaf(dwLink) ? -1 : std::ranges::max(node.box.extents); }

    const BaseModel& model;
    const Pose& pose;
    uint32_t dwLink;
    Node node;
    Triangle corners{};
};

/// Opens the larger branch until two triangles meet.
bool Touch(const Branch& a, const Branch& b, PairCache& cache)
{
    if (!Overlap(a.node.box, b.node.box))
        return false;
    if (IsLeaf(a.dwLink) && IsLeaf(b.dwLink))
    {
        // Written before the exact test, so the cache holds the last pair tried and means
        // something only when the result is true. The search stops at the first hit, so nothing
        // overwrites that pair.
        cache.dwFirstTriangle = TriangleOf(a.dwLink);
        cache.dwSecondTriangle = TriangleOf(b.dwLink);
        return Overlap(a.corners, b.corners);
    }
    // A triangle's size of -1 never wins, so a node is always the one opened. With sizes 4 and 2
    // the first is opened; on a tie it is the second.
    if (IsLeaf(b.dwLink) || a.Size() > b.Size())
        return std::ranges::any_of(a.node.Links(), [&](uint32_t dwLink) { return Touch(a.Child(dwLink), b, cache); });
    return std::ranges::any_of(b.node.Links(), [&](uint32_t dwLink) { return Touch(a, b.Child(dwLink), cache); });
}
} // namespace

uint32_t RayCollider::Collide(const Ray& ray, const BaseModel& model, const Pose& pose, FaceList& faces) const
{
    faces.clear();
    const auto local = IntoModel(ray, pose);
    if (!local)
        return 0;

    // Shrinks only when the closest hit is wanted; otherwise it stays huge and every hit is kept.
    float fLimit = Bounds::HUGE_VALUE;
    const auto visit = [&](uint32_t dwTriangle) {
        const auto contact = Stab(*local, model.GetMesh().GetTriangle(dwTriangle), bCulling);
        // With `bClosestHit`, hits at 5, 3 and 4 leave only the one at 3. Of two at the same
        // distance the first visited stays.
        if (!contact || contact->fDistance >= fLimit)
            return;
        if (bClosestHit)
        {
            faces.clear();
            fLimit = contact->fDistance;
        }
        faces.push_back({*contact, dwTriangle});
    };
    // The box test sees the limit as it shrinks, so boxes beyond the nearest hit so far are not
    // entered.
    WalkModel(
        model, [&](const Box& box) { return Reaches(*local, box, fLimit); }, visit);
    return faces.empty() ? 0 : CONTACT;
}

uint32_t SphereCollider::Collide(SphereCache& cache, const Sphere& sphere, const BaseModel& model,
                                 const Pose& pose) const
{
    cache.faces.clear();
    const auto visit = [&](uint32_t dwTriangle) {
        const Contact contact = NearestPoint(sphere.center, Transformed(model.GetMesh().GetTriangle(dwTriangle), pose));
        // Just touching counts as contact. All the triangles within the radius are listed, in the
        // order of the walk and not by distance.
        if (contact.fDistance <= sphere.fRadius)
            cache.faces.push_back({contact, dwTriangle});
    };
    WalkModel(
        model, [&](const Box& box) { return Overlap(sphere, Transformed(box, pose)); }, visit);
    return cache.faces.empty() ? 0 : CONTACT;
}

uint32_t AABBTreeCollider::Collide(PairCache& cache, const Pose& firstPose, const Pose& secondPose) const
{
    const auto first = cache.pFirst ? cache.pFirst->GetRootLink() : std::nullopt;
    const auto second = cache.pSecond ? cache.pSecond->GetRootLink() : std::nullopt;
    // The roots are checked first, so a missing or empty model gives 0 before its pointer is used,
    // and leaves the cached triangles as they were.
    return first && second && Touch({*cache.pFirst, firstPose, *first}, {*cache.pSecond, secondPose, *second}, cache)
               ? CONTACT
               : 0;
}
} // namespace Opcode
