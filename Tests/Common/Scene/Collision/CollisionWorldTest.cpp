/*
 * Checks collision queries from the cached trees of a single model up to whole actors. Loading an
 * .msh model builds a tree for each node that is large enough, or takes it from a .ccd file beside
 * the model; rays, spheres and actors are then tested against those nodes. Models used as moving
 * colliders have to be registered with pCDWorld->Add first. Queries leave their result in flags on
 * the node or actor as well as in the return value.
 */
#include "Common/Scene/Collision/CollisionWorld.h"
#include "Tests/Support/ModelTest.h"

using Opcode::CONTACT;

namespace
{
class CCollisionWorldTest : public CModelTest
{
protected:
    /// A box around x = 0, one around x = 10, and a node too small for a tree.
    static std::string WriteRoom(float fHeight = 1)
    {
        return Write("room.msh", {.nodes = {MakeBox({-1, -1, -1}, {1, fHeight, 1}),
                                            MakeBox({9, -1, -1}, {11, 1, 1}),
                                            {.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, .indices = {0, 1, 2}}}});
    }

    static tagMSHNODE& NodeOf(const CActor& actor, size_t index)
    {
        return actor.GetModel<tagMSHMODEL>()->aNodes[index];
    }

    /// How far below a height of 10 the first box's top is, and whether its tree came from the cache.
    static std::pair<float, bool> DropOnRoom()
    {
        // The actor lives only for this call, so each drop loads the model again and has to decide
        // anew whether the cache can be used.
        const CActor room("Models/room.msh");
        float fDistance = -1;
        pCDWorld->RayCast({0.25f, 10, 0.5f}, {0, -1, 0}, NodeOf(room, 0), fDistance);
        return {std::round(fDistance), static_cast<bool>(room.GetModel<tagMSHMODEL>()->pCDMesh->cache)};
    }

    static void PlaceAt(CActor& actor, const tagVEC3& vPosition)
    {
        actor.vPos = ToVec4(vPosition);
        actor.Update();
    }
};
} // namespace

TEST_F(CCollisionWorldTest, TheCacheIsWrittenThenUsedAndNeverTrustedBlindly)
{
    WriteRoom();
    EXPECT_EQ(DropOnRoom(), std::pair(9.0f, false));
    EXPECT_EQ(DropOnRoom(), std::pair(9.0f, true));
    const std::string good = ReadTestFile("Models/room.ccd");
    // The two boxes take 248 bytes each, 496 in all; the node with a single triangle has no tree
    // and adds nothing.
    EXPECT_EQ(good.size(), 2u * (4 + 11 * 20 + 24));

    // The first file breaks off inside the second tree, the next has bytes left over, and the last
    // has the right size but the wrong content. In each case the tree is built afresh and the good
    // file is written back.
    for (const std::string& bad : {good.substr(0, 300), good + "more", std::string(good.size(), '\x02')})
    {
        WriteTestFile("Models/room.ccd", bad);
        EXPECT_EQ(DropOnRoom(), std::pair(9.0f, false));
        EXPECT_EQ(ReadTestFile("Models/room.ccd"), good);
    }

    // A taller box has as many triangles, so the size of the old cache still fits. It must be
    // turned down all the same: the top is now at 4, and the ray travels 10 - 4 = 6.
    WriteRoom(4);
    EXPECT_EQ(DropOnRoom(), std::pair(6.0f, false));
}

TEST_F(CCollisionWorldTest, ModelsLoadWithoutACache)
{
    WriteRoom();
    {
        const CScopedValue noCache(bUseCCD, false);
        EXPECT_EQ(DropOnRoom().first, 9);
        const CScopedValue noCollision(bCollision, false);
        // The temporary actor lives to the end of this statement, which keeps the node that NodeOf
        // refers to alive for the comparison.
        EXPECT_EQ(NodeOf(CActor("Models/room.msh"), 0).pKitModel, nullptr);
    }
    EXPECT_FALSE(std::filesystem::exists("Models/room.ccd"));

    // A directory in place of the cache can be neither read nor written as a file, yet the model
    // has to load and collide.
    std::filesystem::create_directory("Models/room.ccd");
    EXPECT_EQ(DropOnRoom().first, 9);
}

TEST_F(CCollisionWorldTest, CastsReportTheirHitsAndMarkTheNode)
{
    const CActor room(WriteRoom());
    tagMSHNODE& box = NodeOf(room, 1);
    float fNear = 0;
    CCDWorld::CTriangle triangle;
    ASSERT_EQ(pCDWorld->RayCast({0, 0.5f, 0.25f}, {1, 0, 0}, box, fNear, &triangle), CONTACT);
    EXPECT_NEAR(fNear, 9, 1e-3);
    EXPECT_NEAR(TransformPoint(triangle[2], box.mWorld).x, 9, 1e-3);
    EXPECT_TRUE(box.dwQueryFlags & NODEQ_CONTACT);

    EXPECT_EQ(pCDWorld->RayCast({10, 0.5f, 0.25f}, {1, 0, 0}, box, fNear), 0u) << "from inside, every face is a back";
    // A miss leaves the distance from the cast before it untouched but clears the contact flag, so
    // the return value has to be checked before fNear is used.
    EXPECT_NEAR(fNear, 9, 1e-3);
    EXPECT_FALSE(box.dwQueryFlags & NODEQ_CONTACT);
    EXPECT_EQ(pCDWorld->SphereCast({}, 5, NodeOf(room, 2), fNear), 0u);

    float fFar = 0;
    tagVEC3 vNear;
    ASSERT_EQ(pCDWorld->SphereCastBoth({8, 0.5f, 0}, 9, box, fNear, fFar, &vNear), CONTACT);
    EXPECT_THAT(vNear, IsAt(9, 0.5, 0));
    EXPECT_NEAR(fNear, 1, 1e-3);
    // The box's far face at x = 11 is 3 away from the centre at 8; the slightly lower bound allows
    // for rounding.
    EXPECT_GE(fFar, 2.999f);
    EXPECT_EQ(pCDWorld->SphereCastFar({8, 0.5f, 0}, 0.9f, box, fFar), 0u);
}

TEST_F(CCollisionWorldTest, TheBroadPhaseAddsSquaredRadii)
{
    const CActor room(WriteRoom());
    NodeOf(room, 1).fRadius2 = 1;
    std::array<tagMSHNODE*, 4> found{};
    // The squared distance is compared with the sum of the squared radii, 1 + 1 = 2. At 11.5 it is
    // 1.5 * 1.5 = 2.25 and misses; at 11.4 it is 1.96 and hits. This is narrower than two touching
    // spheres, which would reach 2 apart.
    EXPECT_EQ(pCDWorld->QuerySphereNodes({11.5f, 0, 0}, 1, room, found), 0u);
    EXPECT_EQ(pCDWorld->QuerySphereNodes({11.4f, 0, 0}, 1, room, found), 1u);
    EXPECT_EQ(found[0], &NodeOf(room, 1));
    EXPECT_TRUE(found[0]->dwQueryFlags & NODEQ_NEAR);
    EXPECT_EQ(pCDWorld->QuerySphereNodes({}, 1000, room, found), 2u);
    // The length of the span caps the result, so a query with room for one node reports one.
    EXPECT_EQ(pCDWorld->QuerySphereNodes({}, 1000, room, std::span(found).first(1)), 1u);

    CActor crate(Write("crate.m2s", {.nodes = {MakeBox({-1, -1, -1}, {1, 1, 1})}}));
    PlaceAt(crate, {9, 0, 0});
    EXPECT_EQ(pCDWorld->QueryActorNodes(crate, room, found), 1u);
}

TEST_F(CCollisionWorldTest, ActorsOfEveryFormatCollideWhereTheirSurfacesDo)
{
    const tagTESTNODE cube = MakeBox({-1, -1, -1}, {1, 1, 1});
    CActor probe(Write("probe.m2s", {.nodes = {cube}}));
    pCDWorld->Add(*probe.pModel, probe.dwMeshKind);

    for (const char* szName : {"cube.m2s", "cube.m3s", "cube.msh"})
    {
        CActor other(Write(szName, {.nodes = {cube}}));
        other.Update();
        PlaceAt(probe, {1.9f, 0.3f, 0.2f});
        EXPECT_EQ(pCDWorld->CollideActors(probe, other), 0u) << "not registered";
        pCDWorld->Add(*other.pModel, other.dwMeshKind);

        // Both cubes reach 1 from their centres, so they touch up to a distance of 2.
        for (const float x : {1.9f, 2.1f})
        {
            PlaceAt(probe, {x, 0.3f, 0.2f});
            const uint32_t dwExpected = x < 2 ? CONTACT : 0;
            EXPECT_EQ(pCDWorld->CollideActors(probe, other), dwExpected) << szName;
            EXPECT_EQ(pCDWorld->CollideActors(other, probe), dwExpected) << szName;
            EXPECT_EQ(other.bHit, x < 2) << szName;
        }
    }
}

TEST_F(CCollisionWorldTest, ActorsThatShareMovingNodesCollideEachInItsOwnPlace)
{
    CActor first(Write("a.msh", {.nodes = {MakeBox({-1, -1, -1}, {1, 1, 1}, {.dwFlags = NODEF_ANIMATED})}}));
    CActor second(first);
    pCDWorld->Add(*first.pModel, first.dwMeshKind);
    first.Update();
    for (const float x : {1.9f, 2.1f})
    {
        // Both actors use the same nodes, and the second was updated last. If the first were
        // tested with the matrices this left behind, the two would coincide and collide even at
        // 2.1.
        PlaceAt(second, {x, 0.3f, 0.2f});
        EXPECT_EQ(pCDWorld->CollideActors(first, second), x < 2 ? CONTACT : 0) << x;
    }
}

TEST_F(CCollisionWorldTest, AnAnimatedActorCollidesInItsCurrentFrame)
{
    CActor room(WriteRoom());
    CActor piston(Write("piston.m3s", {.dwFrames = 2,
                                       .nodes = {MakeBox({-1, -0.5f, -0.5f}, {1, 0.5f, 0.5f},
                                                         {.keyframes = {mtxIdentity, MovedBy({0.7f, 0, 0})}})}}));
    pCDWorld->Add(*piston.pModel, piston.dwMeshKind);
    PlaceAt(piston, {7.5f, 0, 0});
    EXPECT_EQ(pCDWorld->CollideActorMesh(piston, room), 0u);

    // In frame 0 the piston ends at 7.5 + 1 = 8.5, short of the box at 9; frame 1 moves it by 0.7
    // to 9.2. No Update follows the change of time, so the query itself has to pose the piston.
    piston.fTime = 1;
    EXPECT_EQ(pCDWorld->CollideActorMesh(piston, room), CONTACT);
    EXPECT_TRUE(NodeOf(room, 1).dwQueryFlags & NODEQ_CONTACT);
    EXPECT_EQ(pCDWorld->CollideActorNode(piston, NodeOf(room, 0)), 0u);
    room.dwFlags |= ACTF_NO_COLLIDE;
    EXPECT_EQ(pCDWorld->CollideActorMesh(piston, room), 0u);
}
