/*
 * Drives the input module one frame at a time: a test sets the pointer or sends key, wheel or
 * character events, and for pointer and pad state runs Update and reads what it made of them.
 * Screen size and tick count are fixed by the fixture, so positions, speeds and gaps can be stated
 * exactly. Text entry and the wheel act at once, without a frame.
 */
#include "Common/Core/Input/Input.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Input/TextInput.h"
#include "Common/Core/Strings/Strings.h"
#include "Platform/Shell/VirtualKeys.h"
#include "Tests/Support/SandboxTest.h"

namespace
{
class CInputTest : public CSandboxTest
{
protected:
    CInputTest()
    {
        OSEnv.dwWidth = 800;
        OSEnv.dwHeight = 432; // The stick's range is then 100 pixels.
        OSEnv.fFI = 1;
        pTimer = std::make_unique<CTimer>();
        pTimer->dwTicks = 1000;
        pInput = std::make_unique<CInput>();
    }

    ~CInputTest() override
    {
        pInput.reset();
        pTimer.reset();
    }

    // Returns a reference to the live state, so a result kept from one call changes with the next.
    static const tagDRAG& Frame(bool bDown, int32_t x = 0, int32_t y = 0)
    {
        SetPointerState({bDown, x, y}, {});
        pInput->Update();
        return pInput->Drag[0];
    }
};

TEST_F(CInputTest, APressAndAReleaseEachLastOneFrame)
{
    EXPECT_TRUE(Frame(true, 200, 108).bPressed);
    EXPECT_FALSE(Frame(true, 400, 216).bPressed);
    EXPECT_EQ(pInput->Pad.dwButtons, PAD_BUTTON_POINTER);

    const tagDRAG& drag = Frame(false, 1, 1);
    EXPECT_TRUE(drag.bReleased);
    // Positions are shares of the screen: 200 / 800 and 108 / 432 are both 0.25. The release at
    // (1, 1) does not count, so vLast keeps the last point held down, 400 / 800 = 0.5.
    EXPECT_EQ(drag.vPress, (tagVEC2{0.25f, 0.25f}));
    EXPECT_EQ(drag.vLast, (tagVEC2{0.5f, 0.5f}));
    EXPECT_FALSE(Frame(false).bReleased);
}

TEST_F(CInputTest, SmallMovementsAreSmoothedAndLargeOnesCoast)
{
    Frame(true, 500, 100);
    // The single pixel in x is swallowed while the 9 in y pass whole.
    EXPECT_EQ(Frame(true, 501, 91).ptDelta, (POINT{0, -9}));
    EXPECT_EQ(Frame(true, 581, 91).vSpeed, (tagVEC2{80, 0}));
    EXPECT_FLOAT_EQ(Frame(false).vSpeed.x, 72);

    // Starts at 1 because the release frame above already coasted, at 80 x 0.9 = 72.
    int iCoasted = 1;
    while (Frame(false).vSpeed.x != 0)
        ++iCoasted;
    EXPECT_EQ(iCoasted, 19) << "80 x 0.9^20 is the first speed below an eighth of 80";
}

TEST_F(CInputTest, ADoubleTapIsTwoPressesWithinAQuarterSecond)
{
    for (const auto& [dwGap, bDouble] : {std::pair(100u, false), {30u, true}, {31u, false}})
    {
        // Ticks are added only between presses, so the gap is exactly dwGap; 30 still counts as a
        // double tap and 31 does not.
        pTimer->dwTicks += dwGap;
        Frame(true);
        EXPECT_EQ(pInput->bDoubleTap, bDouble) << dwGap;
        Frame(false);
    }
}

TEST_F(CInputTest, DraggingInTheLowerLeftQuarterMovesTheStick)
{
    struct tagCASE
    {
        POINT ptPress;
        POINT ptMove;
        uint32_t dwFlags;
        tagVEC2 vExpected;
    };
    // The first 8 pixels are ignored and the next 100 span the range: 58 gives (58 - 8) / 100 =
    // 0.5, and 300 upwards is capped at 1. Squaring keeps the sign, so -0.5 becomes -0.25. With
    // the dead zone 0.2 drops to 0 and 0.5 to a third, as (0.5 - 0.25) / 0.75 gives. The last
    // press starts at x = 400, no longer in the left half.
    const tagCASE cases[] = {
        {{100, 300}, {58, -300}, 0, {0.5f, 1}},
        {{100, 300}, {-58, 7}, PAD_FLAG_SQUARED, {-0.25f, 0}},
        {{100, 300}, {28, 58}, PAD_FLAG_DEAD_ZONE, {0, -1 / 3.0f}},
        {{400, 300}, {58, 58}, 0, {0, 0}},
    };
    for (const tagCASE& test : cases)
    {
        // Lets go of the previous case's drag, so that the next press sets a new centre.
        Frame(false);
        pInput->Pad.dwPadFlags = test.dwFlags;
        Frame(true, test.ptPress.x, test.ptPress.y);
        Frame(true, test.ptPress.x + test.ptMove.x, test.ptPress.y + test.ptMove.y);
        const tagPAD& pad = *pInput->pPad0;
        EXPECT_FLOAT_EQ(pad.fStickX, test.vExpected.x);
        EXPECT_FLOAT_EQ(pad.fStickY, test.vExpected.y);
        // The vector is cut to length 1 though its parts are not: (0.5, 1) would measure about
        // 1.118.
        EXPECT_FLOAT_EQ(Vec3Length(pad.vStick), std::min(std::hypot(pad.fStickX, pad.fStickY), 1.0f));
    }
}

TEST_F(CInputTest, KeysDriveThePad)
{
    EXPECT_FALSE(pInput->IsActive(pInput->Pad));
    for (const uint32_t dwKey : {VK_SPACE, VK_LEFT, uint32_t{'D'}, uint32_t{'W'}})
        OnKeyDown(dwKey);
    Frame(false);
    const tagPAD& pad = pInput->Pad;
    EXPECT_TRUE(pad.bButtonPressed[1]);
    EXPECT_EQ(pad.fStickX, 1) << "right wins over left";
    EXPECT_EQ(pad.fStickY, 1);

    Frame(false);
    EXPECT_TRUE(pad.bButton[1] == 0xff && !pad.bButtonPressed[1]);
    EXPECT_TRUE(pInput->IsActive(pad));
    // The timer stands at 1000, so a limit of 1001 makes the pad count as idle although its keys
    // are still down.
    pInput->dwIdleLimit = 1001;
    EXPECT_FALSE(pInput->IsActive(pad));

    EXPECT_EQ(VkToDik(VK_RETURN), DIK_RETURN) << "not the keypad's";
    EXPECT_EQ(VkToDik(256 + VK_RETURN), 0);
}

TEST_F(CInputTest, TheWheelZoomsWithinItsBounds)
{
    // Steps add up at 0.1 a notch: -1 stays at the lower bound 1, 2.5 leads to 1.25, and 30 more
    // would give 4.25 but stop at 2.
    for (const auto& [fNotches, fZoom] : {std::pair(-1.0f, 1.0f), {2.5f, 1.25f}, {30.0f, 2.0f}})
    {
        OnMouseWheel(fNotches);
        EXPECT_FLOAT_EQ(pInput->fZoom, fZoom);
    }
}

TEST_F(CInputTest, TextEntryIsBoundedAndReportsEveryKey)
{
    // Static because pfnText takes a lambda without captures.
    static int iReports;
    iReports = 0;
    OSEnv.pfnText = [](std::string_view) { ++iReports; };
    SetTextInput("", false);
    OnCharInput('n');

    BeginTextInput();
    for (const char c : "\b\x1b" + std::string(MAX_TEXT_INPUT, 'a') + "x\bb\rc")
        OnCharInput(c);
    EXPECT_EQ(szTextInput.View(), std::string(MAX_TEXT_INPUT - 1, 'a') + 'b');
    // Two control keys, 256 letters, then x, backspace, b and return. The x is reported though the
    // full text drops it; the n before entry began and the c after return are not.
    EXPECT_EQ(iReports, 2 + 256 + 4);
}

TEST_F(CInputTest, TextEntryTakesEveryByteButTheControlCharacters)
{
    BeginTextInput();
    std::string taken;
    for (int iByte = 0; iByte < 256; ++iByte)
    {
        const char c = static_cast<char>(iByte);
        // Return would end the entry and backspace would remove a character that taken still
        // holds.
        if (c == '\r' || c == '\b')
            continue;
        OnCharInput(c);
        if (!IsControl(c))
            taken += c;
    }
    EXPECT_EQ(szTextInput.View(), taken);
    EXPECT_EQ(OSEnv.dwTextLen, taken.size());
}
} // namespace
