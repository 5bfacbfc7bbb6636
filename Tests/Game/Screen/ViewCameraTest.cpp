/*
 * Moves a camera over a scene of 1024 by 512 and checks where points land on the screen and in the
 * scene. The fixture sets the scene's size and the frame time before the scale, and each test then
 * drags or pans from the middle.
 */
#include "Game/Screen/ViewCamera.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Game/Setup/Resolution.h"

#include <gtest/gtest.h>

namespace
{
class CViewCameraTest : public testing::Test
{
protected:
    CViewCameraTest()
    {
        dwSceneWidth = 1024;
        dwSceneHeight = 512;
        OSEnv.fFI = 1;
        camera.SetScale(2);
    }

    tagVIEWCAM camera;
};

TEST_F(CViewCameraTest, FollowsADragAsFarAsThePictureGoes)
{
    // At scale 2 the view is 512 by 256 with its corner at (256, 128). Dragging by 128 screen
    // pixels shifts it by 64 in the scene, hence 192.
    camera.Drag({128, 0});
    camera.Settle();
    EXPECT_EQ(camera.ToScene({0, 0}), (POINT{192, 128}));
    EXPECT_EQ(camera.ToScreen({292, 178}), (tagVEC2{200, 100}));

    // The picture is now 768 high about the middle at 256, so its foot is at 640.
    camera.SetScale(2, 1.5f);
    camera.Drag({5000, -5000});
    camera.Settle();
    EXPECT_EQ(camera.ToScene({0, 512}), (POINT{0, 640}));
}

TEST_F(CViewCameraTest, PansToATargetAtItsSpeedAndThenForgetsIt)
{
    camera.AimAt({1000, 256});
    int iFrames = 0;
    for (; camera.vTarget != tagVEC2{} && iFrames < 100; ++iFrames)
        camera.PanToTarget();
    EXPECT_EQ(iFrames, 15);
    // Half the view is 256 wide, so the centre stops at 768 of 1024, which is 0.75. At scale 1
    // there is no room to pan, and the target is dropped at once.
    EXPECT_NEAR(camera.vCenter.x, 0.75f, 1.0f / 64);

    camera.SetScale(1);
    camera.AimAt({1000, 256});
    EXPECT_EQ(camera.vTarget, tagVEC2{});
}
} // namespace
