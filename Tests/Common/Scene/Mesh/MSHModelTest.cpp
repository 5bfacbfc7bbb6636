/*
 * Checks how MSH models place, cull, queue, animate and draw their nodes, partly through CActor
 * and partly by calling the model functions directly. UpdateMSHModel turns node clocks and
 * keyframes into world places, visibility and render queues, so the direct tests call it before
 * they look at nodes or draw from the queues. Node flags decide who moves a node: its own clock,
 * the actor's matrix or an outside caller. The clock, water and pass tests also set globals such
 * as OSEnv.fFI and dwActorPass.
 */
#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Scene/Mesh/MSHAnimation.h"
#include "Common/Scene/Mesh/MSHRender.h"
#include "Common/Scene/Sky/Sky.h"
#include "Tests/Support/ModelTest.h"

using CMSHModelTest = CModelTest;

TEST_F(CMSHModelTest, StaticNodesStayAndAnimatedOnesFollowTheActor)
{
    // Both vertex sizes the format accepts must give the same picture.
    for (const uint32_t dwStride : {24, 32})
    {
        // The animated node is first in the queues' order of materials, and must not leave its matrix to the other.
        CActor actor(Write(
            "a.msh", {.materials = {{0, "blue"}, {}},
                      .nodes = {MakeSquare({}, 1, {.dwFlags = NODEF_ANIMATED, .keyframes = {MovedBy({2, 0, 0})}}),
                                MakeSquare({-5, 0, 0}, 1, {.dwMaterial = 1, .bStrip = true, .dwColor = TEST_RED})},
                      .dwStride = dwStride}));
        // Only the animated node takes the actor's place and moves to (2, 3); the static one stays
        // at (-5, 0). Its red comes from the vertex colour, as material 1 has no texture.
        actor.vPos.y = 3;
        for (const bool bQueued : {false, true})
        {
            Show([&] {
                bQueued ? actor.RenderPass() : actor.Render();
                // Two squares of two triangles each: here the strip is drawn in full, which the
                // 400 red pixels confirm.
                EXPECT_EQ(rsCurrent.dwTris, 4u);
            });
            EXPECT_THAT(ColorAt(2, 3), IsColor(TEST_BLUE));
            EXPECT_THAT(ColorAt(-5, 0), IsColor(TEST_RED));
            EXPECT_EQ(CountColor(TEST_RED), 400u);
        }
    }
}

TEST_F(CMSHModelTest, EachDrawTakesItsOwnMaterialsOfTheVisibleNodes)
{
    const auto pModel =
        LoadMSHModel(Write("a.msh", {.materials = {{0, "red"}, {MATF_BLENDED, "green"}, {MATF_ALPHA_TEST, "blue"}},
                                     .nodes = {MakeSquare({-4, 0, 0}, 1), MakeSquare({}, 1, {.dwMaterial = 1}),
                                               MakeSquare({10, 0, 0}, 1, {.dwMaterial = 2}), MakeSquare({30, 0, 0}, 1),
                                               MakeSquare({0, 3, 0}, 1, {.dwFlags = NODEF_INVISIBLE}),
                                               MakeSquare({0, -3, 0}, 1, {.dwFlags = NODEF_WATER})}}));
    ASSERT_TRUE(pModel);
    UpdateMSHModel(*pModel, mtxIdentity);
    // The second update must rebuild the queues, not add to them. Of the four nodes with material
    // 0, one is outside the view, one invisible and one water, so a single entry is left.
    UpdateMSHModel(*pModel, mtxIdentity);
    EXPECT_EQ(pModel->aNodes[1].iVisibility, VISIBILITY_WHOLE);
    EXPECT_EQ(pModel->aNodes[2].iVisibility, VISIBILITY_PARTIAL);
    EXPECT_EQ(pModel->aMaterials[0].aStaticQueue.size(), 1u);

    // Pixels are listed as red, green, blue. The blue square spans x = 9 to 11 and the picture
    // ends at 10, so half of its 400 pixels are seen. RenderMSHModel draws all three materials,
    // while the others each pick one kind.
    const struct
    {
        void (*pfnRender)(const tagMSHMODEL&);
        std::array<size_t, 3> pixels;
    } cases[] = {{RenderMSHModel, {400, 400, 200}},
                 {RenderMSHQueued, {400, 0, 0}},
                 {RenderMSHQueuedBlended, {0, 400, 0}},
                 {RenderMSHBlendedOnly, {0, 400, 0}}};
    for (const auto& c : cases)
    {
        Show([&] { c.pfnRender(*pModel); });
        EXPECT_EQ((std::array{CountColor(TEST_RED), CountColor(TEST_GREEN), CountColor(TEST_BLUE)}), c.pixels);
    }
}

TEST_F(CMSHModelTest, KeyframesAreSteppedMovedOrTurnedSmoothly)
{
    // The square's centre lies 1 to the right of its origin, so its place shows both the movement
    // and the turn of a key. In this convention the second key's turn of -PI / 2 takes (1, 0) to
    // (0, 1).
    const auto makeNode = [](uint32_t dwFlags) {
        return MakeSquare({1, 0, 0}, 1,
                          {.dwFlags = NODEF_ANIMATED | dwFlags,
                           .keyframes = {mtxIdentity, MatrixCompose({4, 0, 0}, {0, 0, -PI / 2}, {1, 1, 1})}});
    };
    const auto pModel = LoadMSHModel(Write(
        "a.msh", {.fTimeStep = 2, .dwFrames = 2, .nodes = {makeNode(0), makeNode(NODEF_LERP), makeNode(NODEF_SLERP)}}));
    const auto centersAt = [&](float fClock) {
        for (tagMSHNODE& node : pModel->aNodes)
            node.fClock = fClock;
        // Passing the model's own matrix back leaves the clock as the only thing that changes.
        UpdateMSHModel(*pModel, pModel->mModel);
        return std::array{pModel->aNodes[0].vCenter, pModel->aNodes[1].vCenter, pModel->aNodes[2].vCenter};
    };
    // Clock 1 is halfway from key 0 to key 1. The stepped node stays on key 0, NODEF_LERP moves by
    // 2 but keeps key 0's turn, and NODEF_SLERP also turns by 45 degrees: 2 + 0.7071. Clock 3 is
    // halfway back to key 0, so the first two take their turn from key 1.
    EXPECT_THAT(centersAt(1), testing::ElementsAre(IsAt(1, 0, 0), IsAt(3, 0, 0), IsAt(2.7071, 0.7071, 0)));
    EXPECT_THAT(centersAt(3), testing::ElementsAre(IsAt(4, 1, 0), IsAt(2, 1, 0), IsAt(2.7071, 0.7071, 0)));
    // Where a finished clock rests.
    EXPECT_THAT(centersAt(4), testing::Each(IsAt(1, 0, 0)));
}

TEST_F(CMSHModelTest, NodeClocksLoopOrFinish)
{
    const auto pModel =
        LoadMSHModel(Write("a.msh", {.dwFrames = 4,
                                     .nodes = {{.dwFlags = NODEF_ANIMATED | NODEF_LOOP},
                                               {.dwFlags = NODEF_ANIMATED | NODEF_RUN_ONCE},
                                               {.dwFlags = NODEF_ANIMATED},
                                               {.dwFlags = NODEF_ANIMATED | NODEF_LOOP | NODEF_DRIVEN}}}));
    OSEnv.fFI = 2.5f;
    StepMSHNodeClocks(*pModel);
    StepMSHNodeClocks(*pModel);
    const std::vector<tagMSHNODE>& nodes = pModel->aNodes;
    // Two steps of 2.5 make 5 on a track of length 4. The looping clock wraps to 1 and the
    // run-once clock stops at 4. A node with neither flag does not run, nor does a driven one,
    // even with NODEF_LOOP.
    EXPECT_THAT((std::array{nodes[0].fClock, nodes[1].fClock, nodes[2].fClock, nodes[3].fClock}),
                testing::ElementsAre(1, 4, 0, 0));
    // Finishing swaps NODEF_RUN_ONCE for NODEF_FINISHED; RestoreMSHNodeFlags swaps them back so
    // that the node can run again.
    EXPECT_EQ(nodes[1].dwFlags & (NODEF_RUN_ONCE | NODEF_FINISHED), NODEF_FINISHED);
    RestoreMSHNodeFlags(*pModel);
    EXPECT_EQ(nodes[1].dwFlags & (NODEF_RUN_ONCE | NODEF_FINISHED), NODEF_RUN_ONCE);
}

TEST_F(CMSHModelTest, OnlyDrivenNodesArePlacedFromOutside)
{
    const auto pModel = LoadMSHModel(
        Write("a.msh", {.nodes = {MakeBox({0, -1, -1}, {2, 1, 1}, {.dwFlags = NODEF_ANIMATED | NODEF_DRIVEN}),
                                  MakeSquare({}, 1, {.dwFlags = NODEF_ANIMATED})}}));
    tagMSHNODE& driven = pModel->aNodes[0];
    // The call goes to both nodes, but the one without NODEF_DRIVEN ignores it. The driven node's
    // centre goes from 1 to 51, and its visibility is already renewed before the next update.
    for (tagMSHNODE& node : pModel->aNodes)
        DriveMSHNode(*pModel, node, pModel->mModel * MovedBy({50, 0, 0}));
    EXPECT_THAT(pModel->aNodes[1].vCenter, IsAt(0, 0, 0));
    EXPECT_EQ(driven.iVisibility, VISIBILITY_CULLED);
    UpdateMSHModel(*pModel, mtxIdentity);
    EXPECT_THAT(driven.vCenter, IsAt(51, 0, 0));

    // A missing position counts as the origin, not as the last place. The half turn about y takes
    // the centre from (1, 0, 0) to (-1, 0, 0).
    DriveMSHNodeAt(*pModel, driven, mtxIdentity, std::nullopt, tagVEC3{0, PI, 0});
    EXPECT_THAT(driven.vCenter, IsAt(-1, 0, 0));
    DriveMSHNodeAt(*pModel, driven, mtxIdentity, tagVEC3{3, 2, 0}, std::nullopt);
    // This is (3, 2, 0) plus the centre's offset, which has become (0, 1, 0). Leaving out the
    // angles therefore does not leave the node unturned.
    EXPECT_THAT(driven.vCenter, IsAt(3, 3, 0));
    EXPECT_EQ(driven.iVisibility, VISIBILITY_WHOLE);
}

TEST_F(CMSHModelTest, WaterIsTranslucentBobsAndStepsItsTextureEverySevenTicks)
{
    pSky->htexWater[0] = LoadTexture("Models/Tex/blue");
    pSky->htexWater[1] = LoadTexture("Models/Tex/green");
    pSky->nWater = 2;
    const CScopedValue frame(dwWaterFrame, 0);
    // This lies ahead of the ticks used below, yet the texture must still step, at tick 13, seven
    // after the first draw at 6.
    const CScopedValue tick(dwWaterTick, 1000);
    const CScopedValue pass(dwActorPass, ACTOR_PASS_SPECIAL);
    CActor actor(Write("a.msh", {.materials = {{0, "red"}},
                                 .nodes = {MakeSquare({}, 2, {.dwFlags = NODEF_WATER, .dwColor = 0x40ffffff})}}));
    auto& model = *actor.GetModel<tagMSHMODEL>();
    const auto colorAtTick = [&](uint32_t dwTicks) {
        Show([&] {
            pTimer->dwTicks = dwTicks;
            const tagRENDERSTATE before = rsCurrent;
            actor.RenderPass();
            EXPECT_EQ(rsCurrent.bDepthWrite, before.bDepthWrite);
        });
        return ColorAt(0, 0);
    };

    // The phase starts 0.1 short of PI / 2, where a sine peaks. After the update the top edge is
    // at pixel 29, one above its resting place, 50 - 2 * 10 = 30.
    model.fWaterPhase = PI / 2 - 0.1f;
    OSEnv.fFI = 1;
    actor.Update();
    SetBlendMode(BLEND_NONE);
    EXPECT_THAT(colorAtTick(6), IsColor(0xff400000));
    EXPECT_EQ(BoundsOfColor(0xff400000).top, 29);
    EXPECT_EQ(rsCurrent.dwBlend, BLEND_NONE);

    // The alpha scales the colour over black: 0x40 gave a red of 0x40, and 0x80 now gives 0x80
    // from the next draw on.
    model.dwWaterColor = 0x80ffffff;
    EXPECT_THAT(colorAtTick(7), IsColor(0xff800000));
    EXPECT_THAT(colorAtTick(13), IsColor(0xff008000));
    EXPECT_THAT(colorAtTick(14), IsColor(0xff008000));
    EXPECT_EQ(dwWaterFrame, 0u);
}
