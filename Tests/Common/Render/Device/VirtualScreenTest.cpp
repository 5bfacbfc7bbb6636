/*
 * Places a small virtual screen in the middle of a larger window and checks drawing, scissor, 2D
 * camera and pointer against it. Pixels are read in window coordinates while drawing uses virtual
 * ones, so most expected numbers differ by the offset (40, 20). Entering the virtual screen moves
 * the pointer by that offset and leaving moves it back, and repeating either must change nothing.
 */
#include "Common/Render/Device/VirtualScreen.h"

#include "Common/Core/Input/Input.h"
#include "Common/Core/Services/Modal.h"
#include "Common/Render/Device/Viewport.h"
#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Textures/Texture.h"
#include "Tests/Support/RenderTest.h"

using namespace testing;

namespace
{
/// 120 x 60 in the window of 200 x 100, so the bars are 40 and 20 wide.
class CVirtualScreenTest : public CRenderTest
{
protected:
    void SetUp() override
    {
        CRenderTest::SetUp();
        OSEnv.dwPlatform = PLATFORM_DESKTOP;
        SetVirtualScreen(true, 120, 60);
        ASSERT_TRUE(SetVirtualWindowSize(200, 100));
    }
};

TEST_F(CVirtualScreenTest, IsShownUprightBetweenBarsThatTheBackgroundFills)
{
    SetVirtualBackground(true, {.htex = htexWhite, .dwColor = TEST_BLUE});
    Draw2D([] {
        // Overhangs the virtual screen on all sides, so the bars stay blue only if drawing is
        // clipped.
        FillRect({-50, -50, 500, 500}, TEST_GREEN);
        FillRect({0, 0, 10, 10}, TEST_RED);
    });

    const std::pair<POINT, uint32_t> cases[] = {
        {{40, 20}, TEST_RED},  {{49, 29}, TEST_RED},  {{50, 30}, TEST_GREEN}, {{159, 79}, TEST_GREEN},
        {{39, 20}, TEST_BLUE}, {{40, 19}, TEST_BLUE}, {{160, 79}, TEST_BLUE}, {{199, 99}, TEST_BLUE},
    };
    for (const auto& [pt, dwColor] : cases)
        EXPECT_EQ(ReadPixel(pt), dwColor) << pt.x << ", " << pt.y;
}

TEST_F(CVirtualScreenTest, TheScissorFollowsTheBarsAndThe2DCamera)
{
    Draw2D([] {
        // Shows the top left quarter, 60 x 30, at twice its size.
        Set2DCamera({0.25f, 0.25f}, {2, 2});
        {
            // Edges are fractions of the screen before the camera: 30 to 60 across and 0 to 15
            // down, doubled and moved by the bars to 100 to 160 and 20 to 50.
            const CScissorScope scissor({0.25f, 0, 0.5f, 0.25f});
            FillRect(GetScreenRect(), TEST_RED);
        }
        FillRect({0, 25, 5, 30}, TEST_GREEN);
        EXPECT_EQ(WindowToCamera({120, 60}), (POINT{60, 30}));
        EXPECT_EQ(ViewToCamera({1, 0.5f}), (tagVEC2{0.5f, 0.25f}));
    });
    EXPECT_THAT((std::array{ReadPixel({100, 20}), ReadPixel({159, 49})}), Each(TEST_RED));
    EXPECT_THAT((std::array{ReadPixel({99, 20}), ReadPixel({159, 50})}), Each(COLOR_BLACK));
    EXPECT_EQ(ReadPixel({49, 79}), TEST_GREEN);
}

TEST_F(CVirtualScreenTest, ThePointerIsMovedOnceHoweverOftenItIsEntered)
{
    const tagDRAG& drag = pInput->Drag[0];
    PressAt({70, 50});
    EXPECT_EQ(drag.ptPress, (POINT{70, 50}));

    EnterVirtualScreen();
    EnterVirtualScreen();
    EXPECT_EQ(drag.ptPress, (POINT{30, 30}));
    EXPECT_EQ(drag.vLast, (tagVEC2{0.25f, 0.5f}));
    EXPECT_EQ(GetVirtualScreenOffset(), (POINT{40, 20}));

    // Larger than the window, so the offset turns negative: (200 - 301) / 2 is cut to -50, and 70
    // + 50 = 120. The earlier move has to be undone first.
    SetVirtualScreen(true, 301, 140);
    EnterVirtualScreen();
    EXPECT_EQ(drag.ptLast, (POINT{120, 70}));

    EXPECT_EQ(LeaveVirtualScreen(), 200);
    EXPECT_EQ(drag.ptLast, (POINT{70, 50}));
    MoveTo({90, 50});
    // Already left, so the new position must stay as it is.
    LeaveVirtualScreen();
    EXPECT_EQ(drag.ptLast, (POINT{90, 50}));
    EXPECT_EQ(GetScreenSize(), (tagVEC2{200, 100}));
}

TEST_F(CVirtualScreenTest, TheFirstFrameOfAModalLoopSeesThePointerWhereItIs)
{
    std::vector<POINT> seen;
    // Opens the modal loop from within a frame, when the pointer has already been moved to (30,
    // 30). Moving it again would show (-10, 10), and not at all (70, 50). The check of bModal
    // keeps the loop from opening another inside itself.
    testGame.onUpdate = [&] {
        seen.push_back(pInput->Drag[0].ptLast);
        if (!OSEnv.bModal)
            RunModalLoop(nullptr, nullptr, true);
    };
    PressAt({70, 50});
    StepFrames(2);
    StopEngine();
    EXPECT_THAT(seen, AllOf(SizeIs(Ge(3)), Each(POINT{30, 30})));
}
} // namespace
