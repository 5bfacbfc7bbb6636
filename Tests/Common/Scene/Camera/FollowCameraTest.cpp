/*
 * Checks where the follow camera puts its eye and target for each mode, how it trails a moving
 * actor, and how obstacles and shakes change the result. A test sets the mode on pCurCamera, lets
 * pCameraMgr update for an actor, and reads the eye back from pCurCamera. Spring and shake state
 * lives on between updates, so tests of a resting place snap the camera, set the stiffness to 0 or
 * run many updates.
 */
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/IniFile.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Render/Camera/Camera.h"
#include "Common/Scene/Sky/Sky.h"
#include "Tests/Support/ModelTest.h"

using CFollowCameraTest = CModelTest;

TEST_F(CFollowCameraTest, EachModeHasItsOwnPlace)
{
    CActor actor;
    actor.vPos = {0, 0, 5, 1};
    actor.vRot.y = PI / 2;
    pCameraMgr->vLookFrom = {40, 99, 5, 1};

    // The eye keeps a distance of 10 in all modes here but 6, which sits 0.9 above the actor. Mode
    // 0 ignores the actor's turn, while mode 1 swings behind it, from -x to -z. Mode 5 heads for
    // vLookFrom but leaves out its height, and the unknown mode 99 falls back to the place of mode
    // 1.
    for (const auto& [dwMode, vEye] : {std::pair(0u, tagVEC3{-9.7014f, 2.4254f, 5}),
                                       {1, {0, 2.4254f, 5 - 9.7014f}},
                                       {5, {10, 0, 5}},
                                       {6, {0, 0.9f, 5}},
                                       {7, {0, 0, -5}},
                                       {10, {0, 2.3570f, 5 + 9.7183f}},
                                       {99, {0, 2.4254f, 5 - 9.7014f}}})
    {
        pCurCamera->vEye = {0, 0, 50, 1};
        pCurCamera->dwMode = dwMode;
        // Snapping skips the springs, so the eye's start at z = 50 has no effect on the result.
        pCameraMgr->bSnap = true;
        pCameraMgr->UpdateFollow(actor, 0, 0);
        EXPECT_THAT(pCurCamera->vEye, IsAt(vEye.x, vEye.y, vEye.z)) << dwMode;
    }
}

TEST_F(CFollowCameraTest, TrailsOnSpringsAndKeepsInFrontOfAWallButNotOfTheSky)
{
    WriteModelFile("Data/Sky/Msh/dome.msh", {.nodes = {MakeBox({-50, -50, -50}, {50, 50, 50})}});
    pSceneIni->SetString("Globals", "Space", "dome.msh");
    pSceneIni->SetString("Globals", "Sky", "dome.msh");
    pSky->Load();
    // The sky's meshes carry no flags: the camera passes over them all the same.
    EXPECT_EQ(pSky->pSpace->dwFlags | pSky->pSkyMesh->dwFlags, 0u);
    const CActor wall(Write("wall.msh", {.nodes = {MakeBox({-5, -9, -9}, {-4, 9, 8})}}));
    CActor actor;
    pCurCamera->dwMode = 7;
    pCameraMgr->UpdateFollow(actor, 0, 0);

    pCurCamera->fOrbit = 1;
    pCurCamera->dwMode = 1;
    actor.vPos.x = 1;
    pCameraMgr->UpdateFollowNoCollide(actor, 0, 0);
    EXPECT_EQ(pCurCamera->fOrbit, 0);
    // The actor jumped by 1, but the spring covers less than half of that in a single update.
    EXPECT_THAT(pCurCamera->vTarget.x, testing::AllOf(testing::Gt(0), testing::Lt(0.5f)));

    pCurCamera->dwMode = 7;
    // The actor is at x = 1, so the free eye settles at 1 - 10 = -9, beyond the wall. With
    // collision it stops at the near face, -4. The 300 updates give the springs time to settle.
    for (const bool bCollide : {false, true})
    {
        for (int i = 0; i < 300; ++i)
            bCollide ? pCameraMgr->UpdateFollow(actor, 0, 0) : pCameraMgr->UpdateFollowNoCollide(actor, 0, 0);
        EXPECT_NEAR(pCurCamera->vEye.x, bCollide ? -4 : -9, 0.05);
    }
}

TEST_F(CFollowCameraTest, TheEyeStopsAtTheNearestObstacleWithinItsWholeDistance)
{
    const CActor actor;
    pCameraMgr->fEyeStiffness = pCameraMgr->fTargetStiffness = 0;
    pCameraMgr->bSnap = false;
    pCurCamera->dwMode = 7;
    // A post small enough that only a sphere of the whole follow distance of 10 meets it.
    for (const auto& [szName, fFace, fEye] : {std::tuple("near.msh", 2.0f, -2.0f),
                                              {"middle.msh", 6, -6},
                                              {"far.msh", 9.5f, -9.5f},
                                              {"beyond.msh", 11, -10}})
    {
        // The post goes away at the end of each round, so the camera meets one obstacle at a time.
        const CActor post(Write(szName, {.nodes = {MakeBox({-fFace - 0.2f, -1, -1}, {-fFace, 1, 1})}}));
        pCameraMgr->UpdateFollow(actor, 0, 0);
        EXPECT_THAT(pCurCamera->vEye, IsAt(fEye, 0, 0)) << szName;
    }
}

TEST_F(CFollowCameraTest, AShakeMovesEyeAndTargetTogetherAndEnds)
{
    const CActor actor;
    pCameraMgr->fEyeStiffness = pCameraMgr->fTargetStiffness = 0;
    pCurCamera->dwMode = 7;
    pCameraMgr->UpdateFollow(actor, 0, 0);
    pCameraMgr->Apply();

    pCameraMgr->Shake(2, 0.5f);
    // The shake lasts two updates: the first lifts eye and target by 0.5 * sin(1), about 0.42, and
    // the second brings both back and ends it.
    for (const float fSwing : {0.5f * std::sin(1.0f), 0.0f})
    {
        pCameraMgr->UpdateFollow(actor, 0, 0);
        EXPECT_THAT(pCurCamera->vEye, IsAt(-10, fSwing, 0));
        EXPECT_THAT(pCurCamera->vTarget, IsAt(0, fSwing, 0));
    }
    EXPECT_FALSE(pCameraMgr->bShake);
}
