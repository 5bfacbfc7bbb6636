/*
 * Moves the current camera and compares its eye, target and view matrix with positions worked out
 * by hand. `CCameraMgr` works on shared state, namely `pCurCamera`, `pInput`, `OSEnv` and the
 * matrices, so the fixture sets what the results depend on. Each test then places or loads a
 * camera, makes one call and looks at the outcome.
 */
#include "Common/Render/Camera/Camera.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/IniFile.h"
#include "Common/Core/Input/Input.h"
#include "Common/Render/Device/Matrices.h"
#include "Tests/Support/SandboxTest.h"

using namespace testing;

namespace
{
MATCHER_P(IsAt, vExpected, "")
{
    *result_listener << "which is " << arg.x << ", " << arg.y << ", " << arg.z;
    // Compares by distance and leaves out w, so points with three and four components can both be
    // matched.
    return Vec3Length(tagVEC3(arg) - vExpected) < 0.001f;
}

class CCameraTest : public CSandboxTest
{
protected:
    CCameraTest()
    {
        OSEnv.fFI = 1;
        OSEnv.fAspect = 2;
    }

    /// At the origin, looking 10 along z, at double speed.
    static void Place()
    {
        pCurCamera->vEye = {0, 0, 0, 1};
        pCurCamera->vTarget = {0, 0, 10, 1};
        pCurCamera->fSpeed = 2;
        CCameraMgr::Apply();
    }

    // Puts a fresh input in place of the shared one for the length of a test and gives the old one
    // back afterwards.
    CScopedValue<std::unique_ptr<CInput>> input{pInput, std::make_unique<CInput>()};
    CCameraMgr cameras;
};

TEST_F(CCameraTest, TheDefaultCameraLooksDownAtTheOrigin)
{
    CCameraMgr::Apply();
    EXPECT_FLOAT_EQ(pCurCamera->fYaw, 0);
    // The eye is 10 up and 100 back, so the pitch is -atan(10 / 100).
    EXPECT_NEAR(pCurCamera->fPitch, -0.0996687f, 1e-6f);
    EXPECT_NEAR(Vec3Dot(pCurCamera->vUp, pCurCamera->vDir), 0, 1e-6f);
    // In view space the target lies straight ahead at its distance from the eye, about 100.5.
    EXPECT_THAT(TransformPoint({}, mtxView), IsAt(tagVEC3{0, 0, std::hypot(10.0f, 100.0f)}));
    EXPECT_EQ(mtxProjection, MatrixPerspective(0.01f, 300, 1.0471976f, 2));
}

TEST_F(CCameraTest, EachMoveScalesWithTheSpeed)
{
    const struct
    {
        void (*pfnMove)(float);
        float fAmount;
        tagVEC3 vEye, vTarget;
    } cases[] = {
        {CCameraMgr::MoveForward, 1, {0, 0, 2}, {0, 0, 12}}, {CCameraMgr::Strafe, 1, {2, 0, 0}, {2, 0, 10}},
        {CCameraMgr::Strafe, -1, {-2, 0, 0}, {-2, 0, 10}},   {CCameraMgr::Turn, 45, {}, {10, 0, 0}},
        {CCameraMgr::Orbit, 45, {-10, 0, 10}, {0, 0, 10}},   {CCameraMgr::OrbitPitch, 45, {0, 10, 10}, {0, 0, 10}},
        {CCameraMgr::Raise, 1, {0, 2, 0}, {0, 2, 10}},       {CCameraMgr::Zoom, 1, {0, 0, 2}, {0, 0, 10}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(&test - cases);
        // Starts each case afresh, as the moves would add up otherwise.
        Place();
        test.pfnMove(test.fAmount);
        EXPECT_THAT(pCurCamera->vEye, IsAt(test.vEye));
        EXPECT_THAT(pCurCamera->vTarget, IsAt(test.vTarget));
    }
}

TEST_F(CCameraTest, LoadingKeepsWhatIsMissingAndRefusesACameraThatIsNotThere)
{
    CIniFile ini;
    ini.Parse("[Cameras]\nCamera2=1 2 3 4 5 6 0 1 0 0.5 900 1.2 0.1 3 7 25 8 9 10 0.3 1.5\nSprings=1 2 3 4 5 6\n"
              "Active=2\nNumRepCams=2\nRepCam0001=7 8 9\n");
    cameras.Load(ini);
    ASSERT_EQ(pCurCamera, &cameras.aCameras[2]);
    EXPECT_THAT(pCurCamera->vTarget, IsAt(tagVEC3{4, 5, 6}));
    EXPECT_THAT(std::tie(pCurCamera->fFar, pCurCamera->dwMode, pCurCamera->fDistScale, cameras.fEyeStiffness),
                FieldsAre(900, 7, 1.5f, 4));
    EXPECT_THAT(cameras.aCameras[1].vEye, IsAt(tagVEC3{0, 10, -100}));
    ASSERT_THAT(cameras.pReplayCams, SizeIs(2));
    // Replay cameras count from 0, so `RepCam0001` is the second. The first has no entry but still
    // gets its place.
    EXPECT_THAT(cameras.pReplayCams[1].vEye, IsAt(tagVEC3{7, 8, 9}));

    // One below the first camera and one past the last allowed; both fall back to camera 0.
    for (const int32_t iActive : {-1, 8})
    {
        ini.SetInt("Cameras", "Active", iActive);
        cameras.Load(ini);
        EXPECT_EQ(pCurCamera, &cameras.aCameras[0]);
    }
}

TEST_F(CCameraTest, TheFlyCameraFollowsKeysAndDragsWhileItIsOn)
{
    Place();
    pInput->bKeys[DIK_RIGHT] = pInput->bKeys[DIK_RCONTROL] = KEY_STATE_DOWN;
    cameras.UpdateFreeCamera();
    // The keys are held, but the fly camera is still off.
    EXPECT_THAT(pCurCamera->vEye, IsAt(tagVEC3{}));

    cameras.bFreeCamera = true;
    pInput->Drag[0] = {.bDown = true, .vLast = {0.1f, 0.1f}, .ptDelta = {0, -3}};
    cameras.UpdateFreeCamera();
    // The eye is at (2, 6, 0) if that point maps to the view's origin: the key moves it 1 * 2
    // sideways, the drag of -3 lifts it by 3 * 2. The drag is used up, or it would act again on
    // the next update.
    EXPECT_THAT(TransformPoint({2, 6, 0}, mtxView), IsAt(tagVEC3{}));
    EXPECT_EQ(pInput->Drag[0].ptDelta, POINT{});

    pInput->bKeys = {};
    pInput->bKeys[DIK_ESCAPE] = KEY_STATE_DOWN;
    cameras.UpdateFreeCamera();
    // Escape puts the camera back to its default place, and the key is cleared so that nothing
    // else reacts to it.
    EXPECT_THAT(pCurCamera->vEye, IsAt(tagVEC3{0, 10, -100}));
    EXPECT_FALSE(pInput->IsKeyDown(DIK_ESCAPE));
}

TEST_F(CCameraTest, ThePadsOrbitStopsAtItsLimitAndReturnsToZero)
{
    for (const bool bPressed : {true, false})
    {
        pInput->Pad.bButtonPressed[2] = bPressed;
        // Ten updates are enough to reach the limit and, with the button released, to come back to
        // exactly 0 without swinging past it. The fly camera need not be on for this.
        for (int i = 0; i < 10; ++i)
            cameras.UpdateFreeCamera();
        EXPECT_FLOAT_EQ(pCurCamera->fOrbit, bPressed ? 4 * PI / 30 : 0);
    }
}
} // namespace
