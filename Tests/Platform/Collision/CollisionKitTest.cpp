/*
 * Checks the tree colliders against plain loops over all triangles, on random meshes from a fixed
 * seed. `Prepare` makes each model in the way the test's parameters ask for, if need be by way of
 * a saved cache, so that the same comparisons cover each kind of tree. Further tests damage caches
 * bit by bit, load one written by hand, and try the exact triangle tests on cases worked out on
 * paper.
 */
#include "Common/Core/Files/MemWriter.h"
#include "Platform/Collision/Colliders.h"
#include "Platform/System/Handle.h"

#include <gmock/gmock.h>

#include <numeric>
#include <random>
#include <set>

using namespace Opcode;

namespace
{
// A right triangle in the plane z = 0 that faces up, with its long side on x + y = 4. For a point
// on it, u is x / 4 and v is y / 4.
constexpr Triangle FLOOR = {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}};

// Triangles that share no corners: triangle t uses the indices 3t to 3t + 2.
struct tagSOUP
{
    explicit tagSOUP(std::vector<Triangle> all) : triangles(std::move(all)), indices(3 * triangles.size())
    {
        std::iota(indices.begin(), indices.end(), 0);
    }

    // The corners are passed as a view of the soup's own bytes, so keep the soup alive while a
    // model built from it is in use.
    MeshInterface Mesh() const { return {std::as_bytes(std::span(triangles)), indices}; }

    // Has to stay before `indices`, whose size the constructor takes from it.
    std::vector<Triangle> triangles;
    std::vector<uint32_t> indices;
};

/// The parameters are: without leaves, quantised, loaded from a cache.
class CCollisionKitTest : public testing::TestWithParam<std::tuple<bool, bool, bool>>
{
protected:
    float Between(float fLow, float fHigh) { return std::uniform_real_distribution(fLow, fHigh)(random); }

    Point Near(const Point& point, float fSpread)
    {
        return {point[0] + Between(-fSpread, fSpread), point[1] + Between(-fSpread, fSpread),
                point[2] + Between(-fSpread, fSpread)};
    }

    tagSOUP RandomSoup(size_t count, const Point& center = {})
    {
        std::vector<Triangle> triangles(count);
        for (Triangle& corners : triangles)
        {
            // Corners lie within 1 of a place that lies within 5 of the centre, so along each axis
            // the soup reaches at most 6 from it.
            const Point place = Near(center, 5);
            corners = {Near(place, 1), Near(place, 1), Near(place, 1)};
        }
        return tagSOUP(triangles);
    }

    Pose RandomPose(float fSpread)
    {
        // Each axis is scaled by its own factor from 0.6 to 1.4, so poses stretch unevenly but
        // never flatten or mirror a mesh.
        return MatrixCompose(std::bit_cast<tagVEC3>(Near({}, fSpread)), std::bit_cast<tagVEC3>(Near({}, 3)),
                             std::bit_cast<tagVEC3>(Near({1, 1, 1}, 0.4f)))
            .m;
    }

    BuildSettings SettingsFor(const tagSOUP& soup) const
    {
        return {soup.Mesh(), std::get<0>(GetParam()), std::get<1>(GetParam())};
    }

    void Prepare(Model& model, const tagSOUP& soup)
    {
        ASSERT_TRUE(model.Build(SettingsFor(soup)));
        // Kept for as long as the fixture lives, in case the model still reads from it. When the
        // outer list grows, the inner vectors move but their bytes stay in place.
        std::vector<uint8_t>& cache = caches.emplace_back();
        if (!std::get<2>(GetParam()) || !model.SaveCache(cache))
            return;
        // In this mode the build leaves no tree, as the zero bytes show, so later answers can only
        // come from the loaded cache.
        const CScopedValue mode(dwCCDMode, CCD_MODE_READ);
        model.Build(SettingsFor(soup));
        EXPECT_EQ(model.GetUsedBytes(), 0u);
        EXPECT_EQ(model.LoadCache(cache), cache.size());
    }

    // Each test starts from the same seed in a new fixture, so a failure can be repeated.
    std::mt19937 random{7};
    std::vector<std::vector<uint8_t>> caches;
};

// A set, so that neither the order in which a tree is walked nor a repeated triangle matters in a
// comparison.
std::set<uint32_t> TrianglesOf(const FaceList& faces)
{
    std::set<uint32_t> triangles;
    for (const Face& face : faces)
        triangles.insert(face.dwTriangle);
    return triangles;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(EveryTree, CCollisionKitTest,
                         testing::Combine(testing::Bool(), testing::Bool(), testing::Bool()));

TEST_P(CCollisionKitTest, RaysAndSpheresAgreeWithBruteForce)
{
    size_t contacts = 0;
    // Far from the origin, a quantised centre is at its coarsest.
    for (const auto& [count, fAway] : {std::pair(1, 0.0f), {2, 0.0f}, {300, 0.0f}, {300, 3000.0f}})
    {
        const tagSOUP soup = RandomSoup(count, {fAway, 0, 0});
        Model model;
        Prepare(model, soup);
        for (int i = 0; i < 300; ++i)
        {
            // The far soup stays unturned: a turn about the origin would carry it thousands of
            // units away from the rays.
            const Pose pose = fAway > 0 ? IDENTITY_POSE : RandomPose(2);
            const Ray ray = {Near({fAway, 0, 0}, 6), Near({}, 2)};
            const Sphere sphere = {ray.origin, Between(0, 3)};
            FaceList stabbed;
            std::set<uint32_t> touched;
            for (uint32_t t = 0; t < soup.triangles.size(); ++t)
            {
                const Triangle corners = Transformed(soup.triangles[t], pose);
                // The loop moves the triangle into the world and leaves the ray alone, while the
                // collider is given the pose, so the two get to their answers by different routes.
                if (const auto contact = Stab(*IntoModel(ray, IDENTITY_POSE), corners, true))
                    stabbed.push_back({*contact, t});
                if (NearestPoint(sphere.center, corners).fDistance <= sphere.fRadius)
                    touched.insert(t);
            }
            // Counts the rounds in which both ray and sphere hit something. The check at the end
            // keeps the test from passing on empty sets alone.
            contacts += !stabbed.empty() && !touched.empty();

            SphereCache cache;
            SphereCollider().Collide(cache, sphere, model, pose);
            EXPECT_EQ(TrianglesOf(cache.faces), touched);
            FaceList faces;
            RayCollider().Collide(ray, model, pose, faces);
            EXPECT_EQ(TrianglesOf(faces), TrianglesOf(stabbed));
            if (RayCollider{.bClosestHit = true}.Collide(ray, model, pose, faces) == CONTACT)
            {
                EXPECT_NEAR(faces[0].fDistance, std::ranges::min(stabbed, {}, &Face::fDistance).fDistance, 1e-3);
            }
        }
    }
    EXPECT_GT(contacts, 20u);
}

TEST_P(CCollisionKitTest, MeshesAgreeWithBruteForce)
{
    const tagSOUP large = RandomSoup(80);
    Model first;
    Prepare(first, large);
    // Has to end up with both values, or the poses would have tried only one kind of answer.
    std::set<bool> outcomes;
    for (int i = 0; i < 100; ++i)
    {
        const tagSOUP small = RandomSoup(i % 20 + 1);
        Model second;
        Prepare(second, small);
        const Pose firstPose = RandomPose(2);
        const Pose secondPose = RandomPose(4);

        bool bTouching = false;
        for (const Triangle& a : large.triangles)
            for (const Triangle& b : small.triangles)
                bTouching = bTouching || Overlap(Transformed(a, firstPose), Transformed(b, secondPose));
        // The models have to be in the same order as the poses passed with them.
        PairCache cache = {&first, &second};
        EXPECT_EQ(AABBTreeCollider().Collide(cache, firstPose, secondPose), bTouching ? CONTACT : 0);
        outcomes.insert(bTouching);
    }
    EXPECT_EQ(outcomes.size(), 2u);
}

TEST_P(CCollisionKitTest, ACacheThatWouldLoseATriangleIsRefused)
{
    const tagSOUP soup = RandomSoup(4);
    Model model;
    Prepare(model, soup);
    std::vector<uint8_t> cache;
    ASSERT_TRUE(model.SaveCache(cache));
    const auto [bNoLeaf, bQuantized, bCached] = GetParam();
    // Four triangles make 7 nodes, or 3 without leaves. After 4 bytes at the front, plain nodes
    // take 28 or, without leaves, 32: 4 + 7 * 28 = 200 and 4 + 3 * 32 = 100. Quantised ones take
    // 16 or 20, after 24 more bytes of scales: 28 + 7 * 16 = 140 and 28 + 3 * 20 = 88.
    EXPECT_EQ(cache.size(), bNoLeaf ? (bQuantized ? 88u : 100u) : (bQuantized ? 140u : 200u));

    EXPECT_EQ(model.LoadCache(std::span(cache).first(cache.size() - 1)), 0u);
    // Flips one bit at a time: bit 13, for example, is bit 5 of byte 1. A damaged cache may still
    // load, but then a tiny sphere at a corner of each triangle must find that triangle.
    for (size_t bit = 0; bit < 8 * cache.size(); ++bit)
    {
        std::vector<uint8_t> damaged = cache;
        damaged[bit / 8] ^= 1 << bit % 8;
        if (model.LoadCache(damaged) == 0)
            continue;
        for (uint32_t t = 0; t < soup.triangles.size(); ++t)
        {
            SphereCache found;
            SphereCollider().Collide(found, {soup.triangles[t][bit % 3], 1e-3f}, model, IDENTITY_POSE);
            EXPECT_THAT(TrianglesOf(found.faces), testing::Contains(t)) << bit;
        }
    }

    // A cache that fits its own mesh must not load for another one, even with the same number of
    // triangles.
    const tagSOUP another = RandomSoup(4);
    model.Build(SettingsFor(another));
    EXPECT_EQ(model.LoadCache(cache), 0u);
}

TEST(CollisionKit, ReadsACacheWrittenByHand)
{
    const tagSOUP soup({FLOOR, Transformed(FLOOR, MatrixCompose({0, 0, 2}, {}, {1, 1, 1}).m)});
    CMemWriter file;
    // One node for two triangles. The scales at the end turn its numbers into the centre (2 * 1, 4
    // * 0.5, 1 * 1) = (2, 2, 1) and the half sizes (1 * 2, 2 * 1, 1 * 1) = (2, 2, 1), a box that
    // just holds both. The 3 and 1 are triangles 1 and 0, shifted up by one with the lowest bit
    // set to mark a leaf.
    file.U32(1).I16(2).I16(4).I16(1).U16(1).U16(2).U16(1).U32(3).U32(1).Vec3({1, 0.5f, 1}).Vec3({2, 1, 1});
    Model model;
    model.Build({soup.Mesh()});
    ASSERT_EQ(model.LoadCache(file.bytes), file.bytes.size());

    FaceList faces;
    // From z = 5 down to the upper triangle at z = 2 is 3, whatever the length of the direction.
    // The point (1, 2) gives u = 0.25 and v = 0.5.
    RayCollider{.bClosestHit = true}.Collide({{1, 2, 5}, {0, 0, -9}}, model, IDENTITY_POSE, faces);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(std::tuple(faces[0].dwTriangle, faces[0].fDistance, faces[0].u, faces[0].v),
              std::tuple(1u, 3, 0.25f, 0.5f));
    // The same line from below meets only the backs of the triangles, which do not count.
    EXPECT_EQ(RayCollider().Collide({{1, 2, -5}, {0, 0, 1}}, model, IDENTITY_POSE, faces), 0u);
}

TEST(CollisionKit, ExactTestsKnowTheAwkwardCases)
{
    // Nearest to the inside, to the corner at the origin, and to the long side, where (5, 3) drops
    // to (3, 1), 2 away along each axis.
    EXPECT_THAT(NearestPoint({1, 1, 3}, FLOOR), testing::FieldsAre(3, 0.25f, 0.25f));
    EXPECT_THAT(NearestPoint({-3, -4, 0}, FLOOR), testing::FieldsAre(5, 0, 0));
    EXPECT_THAT(NearestPoint({5, 3, 0}, FLOOR), testing::FieldsAre(testing::FloatEq(std::sqrt(8.0f)), 0.75f, 0.25f));

    // The first two cut the floor's plane from (1, 1) or (3, 3) outwards; the latter starts beyond
    // x + y = 4. The last two lie in the plane: one wholly inside, so that no edges cross, and one
    // outside although the bounding boxes overlap.
    EXPECT_TRUE(Overlap(FLOOR, Triangle{{{1, 1, -1}, {1, 1, 1}, {9, 9, 1}}}));
    EXPECT_FALSE(Overlap(FLOOR, Triangle{{{3, 3, -1}, {3, 3, 1}, {9, 9, 1}}}));
    EXPECT_TRUE(Overlap(FLOOR, Triangle{{{1, 1, 0}, {2, 1, 0}, {1, 2, 0}}}));
    EXPECT_FALSE(Overlap(FLOOR, Triangle{{{4, 1, 0}, {4, 4, 0}, {1, 4, 0}}}));

    Model model;
    EXPECT_FALSE(model.Build({tagSOUP({FLOOR, {{{NAN, 0, 0}}}}).Mesh()}));
    // No split by position can part equal triangles, yet the build has to succeed.
    EXPECT_TRUE(model.Build({tagSOUP(std::vector(5000, FLOOR)).Mesh()}));
}
