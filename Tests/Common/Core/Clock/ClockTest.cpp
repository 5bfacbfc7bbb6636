/*
 * Checks frame intervals and tick counts against a clock moved by hand, so days of play pass at
 * once. RunFrames advances the clock before each UpdateFrameTimer, which therefore sees the whole
 * step. Expected intervals count frames of a 60 per second reference.
 */
#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Tests/Support/SandboxTest.h"

using namespace std::chrono_literals;

namespace
{
class CClockTest : public CCoreTest
{
protected:
    CClockTest()
    {
        pTimer = std::make_unique<CTimer>();
        ResetFrameTimer();
    }
    ~CClockTest() override { pTimer.reset(); }

    void RunFrames(int iCount, std::chrono::nanoseconds length)
    {
        for (int i = 0; i < iCount; ++i)
        {
            clock.Advance(length);
            UpdateFrameTimer();
        }
    }

    CScopedValue<float> referenceRate{fRefFPS, 60};
};
} // namespace

TEST_F(CClockTest, FrameIntervalIsTheMeanOfTheLastFifteen)
{
    RunFrames(1, 5s);
    EXPECT_EQ(OSEnv.fFI, 1.0f);
    // 50 ms is 3 reference frames. The 5 s frame counted as 1, and the fifteenth short frame
    // pushes it out of the mean, leaving 60 / 3 = 20 FPS.
    RunFrames(14, 50ms);
    EXPECT_FLOAT_EQ(OSEnv.fFI, (1 + 14 * 3) / 15.0f);
    RunFrames(1, 50ms);
    EXPECT_FLOAT_EQ(OSEnv.fFPS, 20);

    RunFrames(15, 0s);
    EXPECT_TRUE(std::isfinite(OSEnv.fFPS));

    OSEnv.bSync = true;
    RunFrames(15, 1ms);
    EXPECT_FLOAT_EQ(OSEnv.fFI, 2);
}

TEST_F(CClockTest, TicksStandStillWhilePaused)
{
    RunFrames(10, 100ms);
    pTimer->Pause();
    RunFrames(10, 100ms);
    EXPECT_EQ(pTimer->dwTicks, 120u);
    pTimer->Resume();
    RunFrames(5, 100ms);
    EXPECT_EQ(pTimer->dwTicks, 180u);

    pTimer->Reset(10);
    RunFrames(5, 100ms);
    EXPECT_EQ(pTimer->dwTicks, 5u);
}

TEST_F(CClockTest, NoClockWrapsOrBlursInDaysOfPlay)
{
    RunFrames(10 * 24, 1h);
    EXPECT_NEAR(pTimer->dwTicks / 120.0 / 3600, 10 * 24, 0.02);

    // After 864000 s a float moves in steps of 1/16 s and would lose this millisecond.
    const double dBefore = GetTimeSeconds();
    clock.Advance(1ms);
    EXPECT_NEAR(GetTimeSeconds() - dBefore, 0.001, 1e-6);
    EXPECT_EQ(GetTimeMicros(), 864'000'001'000u);
}
