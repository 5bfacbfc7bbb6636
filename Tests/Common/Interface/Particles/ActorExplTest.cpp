/*
 * Blows up an actor's model and checks the pieces made from its nodes, and how long the explosion
 * holds on to the model.
 */
#include "Common/Interface/Particles/EmitterManager.h"
#include "Tests/Support/ModelTest.h"

using CActorExplTest = CModelTest;

TEST_F(CActorExplTest, HasAPieceForEachNodeAndKeepsTheModelUntilItIsDeleted)
{
    CEmitterManager manager;
    const uint32_t dwTextures = GetTextureCount();
    const tagTESTMODEL file = {.dwFrames = 4, .materials = {{0, "red"}}, .nodes = {16, {.vPivot = {1, 2, 3}}}};
    CActor actor(Write("a.m3s", file));
    actor.fTime = 6;
    CActorExpl* pExplosion = manager.NewActorExpl(nullptr, actor, false);
    ASSERT_TRUE(pExplosion);
    // Time 6 wraps round in an animation of four frames: 6 - 4 = 2.
    EXPECT_EQ(pExplosion->dwFrame, 2u);
    ASSERT_EQ(pExplosion->aHeads.size(), 16u);
    for (const auto& head : pExplosion->aHeads)
    {
        EXPECT_THAT(head.vPos, IsAt(1, 2, 3));
        EXPECT_GE(head.vDir.y, 0);
    }

    actor.SetMesh(Write("a.m5s", {.nodes = file.nodes}));
    EXPECT_TRUE(manager.NewActorExpl(nullptr, actor, true)->aHeads.empty());
    manager.Update();
    // The actor has another mesh by now, so the explosion alone keeps the red texture loaded.
    EXPECT_EQ(GetTextureCount(), dwTextures + 1);
    manager.Delete(pExplosion);
    EXPECT_EQ(GetTextureCount(), dwTextures);
}
