/*
 * Measures two ratios on a generated landscape of hills: casting rays by testing every triangle
 * against casting them through the collision tree, and building that tree against loading it from
 * its cache. Both register the hills with `pCDWorld` under the same path in the bench folder. The
 * ray cast first checks that both methods find the same distances, as a fast wrong answer would be
 * worth nothing.
 */
#include "Bench/Figures/Figures.h"
#include "Bench/Support/Measure.h"
#include "Common/Scene/Collision/CollisionWorld.h"
#include "Common/Scene/SceneSettings.h"

#include <cmath>
#include <random>

namespace
{
/// Two triangles to a cell make 100,000.
constexpr uint32_t CELLS_X = 250;
constexpr uint32_t CELLS_Z = 200;
// One timed pass without the tree tests 50 times 100,000 triangles, or 5 million.
constexpr size_t RAYS = 50;
constexpr std::chrono::seconds BUDGET{1};

/// A model of one node: steep hills, which a slanting ray passes close to before it hits one.
struct tagHILLS : tagMSHMODEL
{
    tagHILLS()
    {
        // Row by row, so corner (x, z) gets the index z * 251 + x, on which `AddCorner` relies.
        for (uint32_t z = 0; z <= CELLS_Z; ++z)
            for (uint32_t x = 0; x <= CELLS_X; ++x)
                AddCorner(x, z);

        // The node takes the arrays only now that all 50,451 corners are in them.
        tagMSHNODE& node = aNodes.emplace_back();
        node.dwVertices = static_cast<uint32_t>(aCollisionVertices.size());
        node.collisionVertices = aCollisionVertices;
        node.collisionIndices = aCollisionIndices;
        node.mWorld = mtxIdentity;
    }

    /// With the cell that it completes.
    void AddCorner(uint32_t x, uint32_t z)
    {
        const auto dwThis = static_cast<uint32_t>(aCollisionVertices.size());
        // The corner with the same x in the row before. In row 0 this wraps round, but there it
        // goes unused. Corner (1, 1) has index 252 and 1 behind it, which gives the triangles 0,
        // 251, 1 and 1, 251, 252.
        const uint32_t dwBehind = dwThis - (CELLS_X + 1);
        const tagVEC2 v = {static_cast<float>(x), static_cast<float>(z)};
        aCollisionVertices.push_back({v.x, 8 * std::sin(v.x / 9) * std::cos(v.y / 7) + std::sin(v.x * v.y), v.y});
        if (x > 0 && z > 0)
            aCollisionIndices.insert(aCollisionIndices.end(),
                                     {dwBehind - 1, dwThis - 1, dwBehind, dwBehind, dwThis - 1, dwThis});
    }
};

/// From anywhere above the hills to anywhere below them.
std::vector<Opcode::Ray> MakeRays()
{
    // The default seed gives every run the same rays.
    std::minstd_rand random;
    const auto pointAt = [&](float fHeight) {
        std::uniform_real_distribution<float> share;
        return tagVEC3{share(random) * CELLS_X, fHeight, share(random) * CELLS_Z};
    };
    std::vector<Opcode::Ray> rays(RAYS);
    for (Opcode::Ray& ray : rays)
    {
        // The hills stay within 9 of height 0, so a ray from 20 towards -10 starts above them and
        // has to cross them.
        const tagVEC3 vFrom = pointAt(20);
        const tagVEC3 vToward = Vec3Normalized(pointAt(-10) - vFrom);
        ray = {{vFrom.x, vFrom.y, vFrom.z}, {vToward.x, vToward.y, vToward.z}};
    }
    return rays;
}

float CastThroughTree(const Opcode::Ray& ray, tagMSHNODE& node)
{
    float fDistance = INFINITY;
    CCDWorld::RayCast(std::bit_cast<tagVEC3>(ray.origin), std::bit_cast<tagVEC3>(ray.direction), node, fDistance);
    return fDistance;
}

float CastAtEveryTriangle(const Opcode::Ray& ray, tagMSHNODE& node)
{
    const Opcode::MeshInterface& mesh = node.pKitModel->GetMesh();
    float fDistance = INFINITY;
    for (uint32_t i = 0; i < mesh.GetTriangleCount(); ++i)
        if (const auto contact = Opcode::Stab(ray, mesh.GetTriangle(i), true))
            fDistance = std::min(fDistance, contact->fDistance);
    return fDistance;
}

/// Building is timed without writing the file, and loading with reading it.
double TimeRegistration(tagHILLS& hills, const std::string& path, bool bFromCache)
{
    const CScopedValue useCache(bUseCCD, bFromCache);
    // Removal stays outside the clock. It also means that a mesh must be registered before the
    // first call.
    pCDWorld->RemoveMesh(hills.pCDMesh);
    const double dSeconds = CpuSeconds([&] { hills.pCDMesh = pCDWorld->AddMesh(path, hills); });
    // Without this check, a cache that failed to load could be timed as a build and pass
    // unnoticed.
    Require(hills.pCDMesh && bool{hills.pCDMesh->cache} == bFromCache, "the trees did not come from the cache");
    return dSeconds;
}
} // namespace

double MeasureRayCast(const tagBENCH& bench)
{
    tagHILLS hills;
    hills.pCDMesh = pCDWorld->AddMesh(bench.folder + "Hills.msh", hills);
    tagMSHNODE& node = hills.aNodes.front();
    const std::vector<Opcode::Ray> rays = MakeRays();
    // If both casts returned infinity, the difference would be NaN, which is not below the limit,
    // so a ray that misses also ends the run.
    for (const Opcode::Ray& ray : rays)
        Require(std::abs(CastThroughTree(ray, node) - CastAtEveryTriangle(ray, node)) < 1e-3f, "a ray goes astray");

    // Nothing reads the distances, so they go where the compiler must assume that something does.
    [[maybe_unused]] volatile float fSink = 0;
    const auto timeCasts = [&](float (*pfnCast)(const Opcode::Ray&, tagMSHNODE&)) {
        return CpuSeconds([&] {
            for (const Opcode::Ray& ray : rays)
                fSink = pfnCast(ray, node);
        });
    };
    return RatioInTurns(
        BUDGET, [&] { return timeCasts(CastAtEveryTriangle); }, [&] { return timeCasts(CastThroughTree); });
}

double MeasureCcdCache(const tagBENCH& bench)
{
    const std::string path = bench.folder + "Hills.msh";
    tagHILLS hills;
    hills.pCDMesh = pCDWorld->AddMesh(path, hills);
    return RatioInTurns(
        BUDGET, [&] { return TimeRegistration(hills, path, false); },
        [&] { return TimeRegistration(hills, path, true); });
}
