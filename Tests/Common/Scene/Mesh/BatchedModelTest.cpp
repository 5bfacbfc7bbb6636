/*
 * Draws small batched models into the test picture and reads pixels back to check passes, culling,
 * keyframes and skinning. A drawing test writes a model file, loads it directly or through a
 * CActor, renders it inside Show, then asks ColorAt or CountColor. The picture is 200 by 100
 * pixels at ten pixels per unit with the origin in the middle, so a square of half size 1 covers
 * 400 pixels.
 */
#include "Common/Render/Device/RenderState.h"
#include "Common/Scene/Mesh/RigidModels.h"
#include "Common/Scene/Mesh/SkinnedModel.h"
#include "Tests/Support/ModelTest.h"

namespace
{
const std::vector<tagTESTMATERIAL> RED_GREEN_BLUE = {{0, "red"}, {0, "green"}, {0, "blue"}};

using CBatchedModelTest = CModelTest;
} // namespace

TEST_F(CBatchedModelTest, EachPassDrawsItsOwnMaterials)
{
    const auto pModel =
        LoadM2SModel(Write("a.m2s", {.materials = {{0, "red"}, {MATF_BLENDED, "green"}, {MATF_ALPHA_TEST, "blue"}},
                                     .nodes = {MakeSquare({-4, 0, 0}, 1), MakeSquare({0, 0, 0}, 1, {.dwMaterial = 1}),
                                               MakeSquare({4, 0, 0}, 1, {.dwMaterial = 2})}}));
    ASSERT_TRUE(pModel);
    constexpr uint32_t COLORS[] = {TEST_RED, TEST_GREEN, TEST_BLUE};
    for (uint32_t dwPass = 0; dwPass < 3; ++dwPass)
    {
        // The pass holds for one turn of the loop. Pass 0 takes the material without flags, 1 the
        // blended and 2 the alpha-tested one, so the only square seen moves from x = -4 to 0 to 4.
        const CScopedValue pass(dwActorPass, dwPass);
        Show([&] { RenderM2SModel(*pModel, MovedBy({0, 2, 0})); });
        EXPECT_THAT(ColorAt(4.0f * dwPass - 4, 2), IsColor(COLORS[dwPass]));
        EXPECT_EQ(CountColor(COLOR_BLACK), 200u * 100 - 20 * 20);
    }
}

TEST_F(CBatchedModelTest, OnlyTwoSidedMaterialsShowTheirBacks)
{
    const auto pModel = LoadM2SModel(
        Write("a.m2s",
              {.materials = {{MATF_TWO_SIDED, "red"}, {0, "green"}},
               .nodes = {MakeSquare({-4, 0, 0}, 1), MakeSquare({}, 1, {.dwMaterial = 1}), MakeSquare({4, 0, 0}, 1)}}));
    // Scaling x by -1 reverses the winding, so the squares now show their backs. Both red ones
    // stay, 2 * 400 pixels, and the one-sided green one is culled.
    Show([&] {
        RenderM2SModel(*pModel, MatrixCompose({}, {}, {-1, 1, 1}));
        EXPECT_EQ(rsCurrent.dwCullFace, GL_CW);
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    });
    EXPECT_EQ(CountColor(TEST_RED), 800u);
    EXPECT_EQ(CountColor(TEST_GREEN), 0u);
}

TEST_F(CBatchedModelTest, AStripIsDrawnAsAList)
{
    const auto pModel = LoadM2SModel(Write("a.m2s", {.nodes = {MakeSquare({}, 2, {.bStrip = true})}}));
    Show([&] {
        RenderM2SModel(*pModel, mtxIdentity);
        // Read as a list, the strip's indices give one triangle instead of two, so the half around
        // (1, 1) stays background.
        EXPECT_EQ(rsCurrent.dwTris, 1u);
    });
    EXPECT_THAT(ColorAt(-1, -1), IsColor(COLOR_WHITE));
    EXPECT_THAT(ColorAt(1, 1), IsColor(COLOR_BLACK));
}

TEST_F(CBatchedModelTest, NodesFollowTheirKeyframesRoundAndRound)
{
    const tagTESTMODEL file = {
        .fTimeStep = 2,
        .dwFrames = 3,
        .materials = RED_GREEN_BLUE,
        .nodes = {MakeSquare({}, 1, {.keyframes = {MovedBy({-2, 0, 0}), mtxIdentity, MovedBy({2, 0, 0})}}),
                  MakeSquare({0, 2, 0}, 1, {.dwFlags = M3SF_HIDDEN, .dwMaterial = 1})}};
    for (const char* szName : {"a.m3s", "a.m5s"})
    {
        CActor actor(Write(szName, file));
        actor.fScale = 2;
        // A cycle lasts 3 * 2 = 6, so 6 wraps to frame 0 and -2 to frame 2. Frames are not
        // blended: 3.9 still shows frame 1. With scale 2, frame 0 has its left edge at (-2 - 1) *
        // 2 = -6, which is pixel 40.
        for (const auto& [fTime, iLeft] : {std::pair(0.0f, 40), {3.9f, 80}, {4, 120}, {6, 40}, {-2, 120}})
        {
            actor.fTime = fTime;
            Show([&] { actor.Render(); });
            EXPECT_EQ(BoundsOfColor(TEST_RED).left, iLeft) << szName << " at " << fTime;
            EXPECT_EQ(CountColor(TEST_GREEN), 0u);
        }
    }
}

TEST_F(CBatchedModelTest, SkinnedVerticesBlendTheirBonesAndThePart)
{
    const std::vector<tagMATRIX> partKeys = {mtxIdentity, MovedBy({0, -3, 0})};
    const auto skinned = [&](uint32_t dwMaterial, tagVEC3 vWeights, std::vector<int32_t> bones) {
        return MakeSquare({}, 0.5f,
                          {.dwFlags = 0x10000,
                           .dwMaterial = dwMaterial,
                           .keyframes = partKeys,
                           .vWeights = vWeights,
                           .bones = std::move(bones)});
    };
    // Bone keys lie frame by frame: the first two are bones 0 and 1 in frame 0, the next two the
    // same bones in frame 1.
    const auto pModel = LoadM5SModel(Write(
        "a.m5s", {.dwFrames = 2,
                  .materials = {{0, "red"}, {0, "green"}, {0, "blue"}, {}},
                  .nodes = {skinned(0, {1, 0, 0}, {1}), skinned(1, {0.5f, 0.5f, 0}, {0, 1}),
                            skinned(2, {0, 0, 0}, {0, 1}), MakeSquare({-6, 0, 0}, 0.5f, {.dwMaterial = 3})},
                  .boneKeyframes = {mtxIdentity, mtxIdentity, MovedBy({0, 4, 0}), MatrixCompose({}, {}, {2, 1, 1})},
                  .bindMatrices = {mtxIdentity, MovedBy({3, 0, 0})}}));
    ASSERT_TRUE(pModel);
    Show([&] {
        RenderM5SModel(*pModel, 3, MovedBy({1, 0, 0}));
        EXPECT_EQ(rsCurrent.dwAttribArrays, VTX_LAYOUT_MESH);
    });
    // Time 3 wraps to frame 1. Red follows bone 1 alone: bind offset 3, scaled by 2, plus the
    // model's 1 gives 7. Green is the mean of (0, 4) and (6, 0), moved by 1. Blue has no bone
    // weight, so all the remainder goes to the part's own key, (0, -3).
    EXPECT_THAT(ColorAt(7, 0), IsColor(TEST_RED));
    EXPECT_THAT(ColorAt(4, 2), IsColor(TEST_GREEN));
    EXPECT_THAT(ColorAt(1, -3), IsColor(TEST_BLUE));
    EXPECT_THAT(ColorAt(-5, 0), IsColor(COLOR_WHITE));
}

TEST_F(CBatchedModelTest, BonesAreTurnedWithTheModelAndBindMatricesAreNot)
{
    const auto pModel = LoadM5SModel(
        Write("a.m5s",
              {.dwFlags = MODELF_Y_UP, .boneKeyframes = {MovedBy({0, 0, 1})}, .bindMatrices = {MovedBy({0, 0, 1})}}));
    ASSERT_TRUE(pModel);
    // Y-up turns (x, y, z) into (-z, y, x). The bind matrix acts before the bone's key, so turning
    // the key alone already turns their product.
    EXPECT_THAT(pModel->aBoneKeyframes[0].Translation(), IsAt(-1, 0, 0));
    EXPECT_THAT(pModel->aBindMatrices[0].Translation(), IsAt(0, 0, 1));
}
