/*
 * Checks on seven screens that a tap moves the game on and a drag does not. Each parameter names a
 * screen, the tag to launch with and a member function that brings the game there. The one test
 * body launches, calls that function, swipes just too far, then swipes within the tolerance. The
 * drag has to come first, since the tap leaves the screen.
 */
#include "Common/Core/Input/Input.h"
#include "Common/Render/Device/RenderState.h"
#include "Tests/Game/Support/PlainGameTest.h"

namespace
{
// Declared ahead because the parameter struct holds a pointer to a member of the class, while the
// class takes the struct as its parameter type.
class CTappedScreenTest;

struct tagTAPPEDSCREEN
{
    const char* szName;
    const char* szTag;
    void (CTappedScreenTest::*pfnReach)();
};

// PrintToStringParamName builds the test names from this text, so szName may hold only letters,
// digits and underscores.
void PrintTo(const tagTAPPEDSCREEN& screen, std::ostream* pStream)
{
    *pStream << screen.szName;
}

/// Each of these waits until a tap would count.
class CTappedScreenTest : public CPlainGameTest, public testing::WithParamInterface<tagTAPPEDSCREEN>
{
public:
    void ReachLogo()
    {
        ASSERT_TRUE(WaitForState(GAME_STATE_LOGOS));
        WaitSeconds(0.5);
    }

    void ReachTitle() { ASSERT_TRUE(WaitForState(GAME_STATE_TITLE)); }

    void ReachCredits()
    {
        ReachMainMenu();
        TapMenuItem("followus");
        ASSERT_TRUE(WaitForState(GAME_STATE_CREDITS));
    }

    void ReachGameEnd()
    {
        ReachMainMenu();
        // Sets the state by hand, which spares playing through the whole game.
        OSEnv.dwState = GAME_STATE_GAME_END;
        ASSERT_TRUE(WaitForState(GAME_STATE_GAME_END));
        WaitSeconds(5);
    }

    void ReachWonPanel()
    {
        EnterFirstLevel();
        FinishLevel();
        AwaitEndPanel(GAME_STATE_LEVEL_WON);
    }

    void ReachFailedPanel()
    {
        EnterFirstLevel();
        // With no time left the level fails by itself in one of the next steps, which
        // AwaitEndPanel waits for.
        pLevel2D->fTimeLeft = 0;
        AwaitEndPanel(GAME_STATE_LEVEL_FAILED);
    }

    void ReachPausedScreen()
    {
        EnterFirstLevel();
        Send(WM_KILLFOCUS);
        // No frame is stepped in between here: the pause must be there as soon as Send returns.
        ASSERT_EQ(OSEnv.dwState, GAME_STATE_PAUSED);
    }

private:
    void EnterFirstLevel()
    {
        ReachMainMenu();
        EnterLevel();
        ReadEverything();
    }

    void AwaitEndPanel(uint32_t dwState)
    {
        ASSERT_TRUE(StepUntil([=] { return OSEnv.dwState == dwState; }));
        WaitSeconds(1.3);
    }
};

TEST_P(CTappedScreenTest, GoesOnAfterATapButNotAfterADrag)
{
    Launch(GetParam().szTag);
    ASSERT_NO_FATAL_FAILURE((this->*GetParam().pfnReach)());
    const uint32_t dwScreen = OSEnv.dwState;
    // A screen may answer a tap with a change of state or by starting to fade out, so either
    // counts as leaving.
    const auto isLeaving = [dwScreen] { return OSEnv.dwState != dwScreen || rsCurrent.dwFade == FADE_OUT; };
    const POINT ptFrom = FromFractions({0.5f, 0.5f});

    // One pixel more than the tolerance, on one axis, is already a drag.
    Swipe(ptFrom, {ptFrom.x + TAP_TOLERANCE + 1, ptFrom.y});
    StepFrames(2);
    EXPECT_FALSE(isLeaving()) << "that was a drag";
    // Exactly the tolerance on both axes is still a tap. The diagonal is about 1.4 times as long,
    // so the limit holds for each axis alone and includes its own value.
    Swipe(ptFrom, {ptFrom.x + TAP_TOLERANCE, ptFrom.y - TAP_TOLERANCE});
    EXPECT_TRUE(StepUntil(isLeaving, 2));
}

INSTANTIATE_TEST_SUITE_P(Screens, CTappedScreenTest,
                         testing::Values(tagTAPPEDSCREEN{"Logo", "QOVA", &CTappedScreenTest::ReachLogo},
                                         tagTAPPEDSCREEN{"Title", "WUPB", &CTappedScreenTest::ReachTitle},
                                         tagTAPPEDSCREEN{"Credits", "QOVA", &CTappedScreenTest::ReachCredits},
                                         tagTAPPEDSCREEN{"GameEnd", "QOVA", &CTappedScreenTest::ReachGameEnd},
                                         tagTAPPEDSCREEN{"WonPanel", "QOVA", &CTappedScreenTest::ReachWonPanel},
                                         tagTAPPEDSCREEN{"FailedPanel", "QOVA", &CTappedScreenTest::ReachFailedPanel},
                                         tagTAPPEDSCREEN{"PausedScreen", "WUPB",
                                                         &CTappedScreenTest::ReachPausedScreen}),
                         testing::PrintToStringParamName());
} // namespace
