/*
 * Drives message boxes, notices, the loading screen and movies in a 400 x 300 window, through taps
 * and keys, and judges them by pixels and shared state. Solid-coloured pictures replace the panel
 * and button art, so that a part can be located by its colour. Message box tests go through Ask,
 * step enough frames for the fade, act, and step again until the box has gone. Its callback
 * collects results in the global answers, which has to be emptied between cases.
 */
#include "Common/App/Engine.h"
#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Input/Input.h"
#include "Common/Core/Media/WMFile.h"
#include "Common/Interface/Alerts/LoadingScreen.h"
#include "Common/Interface/Alerts/MessageBox.h"
#include "Common/Interface/Alerts/Movie.h"
#include "Common/Interface/Alerts/Notice.h"
#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Textures/Texture.h"
#include "Tests/Support/RenderTest.h"

using testing::ElementsAre;
using testing::FieldsAre;

namespace
{
// The points lie on the middles of the buttons: a single one spans x 175 to 225 and y 172 to 191,
// and a pair sits 40 to either side of the centre.
constexpr POINT LEFT_BUTTON = {160, 181};
constexpr POINT ONLY_BUTTON = {200, 181};
constexpr POINT RIGHT_BUTTON = {240, 181};
// Enough frames for a box to appear fully, or to vanish after its answer.
constexpr int FADE_FRAMES = 18;

std::vector<int32_t> answers;

class CAlertsTest : public CRenderTest
{
protected:
    void SetUp() override
    {
        answers.clear();
        // The pictures must exist before the engine starts and looks for them.
        WriteSolidPng("Data/Res/Tex/Msg.png", TEST_BLUE);
        WriteSolidPng("Data/Res/Tex/Btn.png", TEST_RED);
        StartEngine("-w=400 -h=300");
    }

    void Ask(int32_t iButtons, const std::string& text = "Sure?")
    {
        // The callback captures nothing, so it can reach only a global list.
        BeginModal([=] { ShowMessageBox(text, MSGBOX_QUESTION, iButtons, [](int32_t i) { answers.push_back(i); }); });
    }

    static void MakeMovie(const std::string& source)
    {
        std::filesystem::create_directories("KETL/Assets");
        RunTool("ffmpeg -v error -f lavfi -i '" + source + "' -pix_fmt yuv420p KETL/Assets/Intro.mp4");
    }
};
} // namespace

TEST_F(CAlertsTest, TheBoxReportsTheButtonThatWasTappedOnce)
{
    // Each case holds the button set, the platform, the tapped point and the expected answer. With
    // platform 0x10 the yes/no pair swaps sides, so the right button answers 1. The unknown set 77
    // falls back to a single button.
    const std::tuple<int32_t, uint32_t, POINT, int32_t> cases[] = {
        {MSGBOX_YES_NO, 0, LEFT_BUTTON, 1},     {MSGBOX_YES_NO, 0, RIGHT_BUTTON, 0},
        {MSGBOX_YES_NO, 0x10, RIGHT_BUTTON, 1}, {MSGBOX_OK_CANCEL, 0x1000000, LEFT_BUTTON, 0},
        {MSGBOX_OK, 0x10, ONLY_BUTTON, 0},      {77, 0, ONLY_BUTTON, 0}};
    for (const auto& [iButtons, dwPlatform, pt, iExpected] : cases)
    {
        OSEnv.dwPlatform = dwPlatform;
        Ask(iButtons);
        // This tap hits the button's place too early, while the box is still fading in.
        Tap(pt);
        StepFrames(FADE_FRAMES);
        Tap({200, 130});
        EXPECT_EQ(OSEnv.iMsgBoxResult, -1) << "A tap counted while the box appeared, or beside the buttons.";

        Tap(pt);
        // The second tap lands while the box fades out and must not add another answer.
        Tap(pt);
        EXPECT_TRUE(OSEnv.bMsgBox);
        StepFrames(FADE_FRAMES);
        EXPECT_THAT(std::exchange(answers, {}), ElementsAre(iExpected));
        ASSERT_FALSE(OSEnv.bMsgBox || OSEnv.bModal);
    }
}

TEST_F(CAlertsTest, BackAnswersAsTheButtonThatDeclinesAndNothingUnderTheBoxSeesIt)
{
    OSEnv.bBackKey = true;
    const std::pair<int32_t, uint32_t> cases[] = {
        {MSGBOX_YES_NO, 0}, {MSGBOX_YES_NO, 0x10}, {MSGBOX_OK_CANCEL, 0}, {MSGBOX_OK, 0}};
    for (const auto& [iButtons, dwPlatform] : cases)
    {
        OSEnv.dwPlatform = dwPlatform;
        // The flag is cleared so that the check below concerns this case's presses alone.
        bNotice = false;
        Ask(iButtons);
        StepFrames(FADE_FRAMES);
        PressKey(VK_ESCAPE);
        // The answer arrives with the press itself, before the box has faded.
        EXPECT_THAT(answers, ElementsAre(0));
        PressKey(VK_ESCAPE);
        EXPECT_TRUE(OSEnv.bMsgBox);
        StepFrames(FADE_FRAMES);
        EXPECT_THAT(std::exchange(answers, {}), ElementsAre(0)) << "a press while it goes answers nothing";
        EXPECT_FALSE(bNotice) << "the engine took a press as its warning before quitting";
        EXPECT_EQ(OSEnv.dwKeyBack, 0u);
        ASSERT_FALSE(OSEnv.bMsgBox || OSEnv.bModal);
    }
}

TEST_F(CAlertsTest, OnlyAReleaseCloseToItsPressAnswers)
{
    constexpr POINT PANEL_MIDDLE = {200, 130};
    // Each case holds the press, the release and the expected answers. A press 10 left and 5 above
    // the release still counts, but one that starts on the other button, 80 away, does not.
    const std::tuple<POINT, POINT, std::vector<int32_t>> cases[] = {
        {LEFT_BUTTON, LEFT_BUTTON, {1}},
        {RIGHT_BUTTON, RIGHT_BUTTON, {0}},
        {{LEFT_BUTTON.x - 10, LEFT_BUTTON.y - 5}, LEFT_BUTTON, {1}},
        {PANEL_MIDDLE, LEFT_BUTTON, {}},
        {RIGHT_BUTTON, LEFT_BUTTON, {}},
        {LEFT_BUTTON, PANEL_MIDDLE, {}},
    };
    for (const auto& [ptPress, ptRelease, expected] : cases)
    {
        Ask(MSGBOX_YES_NO);
        StepFrames(FADE_FRAMES);
        Drag(ptPress, ptRelease);
        StepFrames(FADE_FRAMES);
        EXPECT_EQ(std::exchange(answers, {}), expected) << ptPress.x << ',' << ptPress.y;

        // A case without an answer leaves its box open. This tap closes it so that the next case
        // can start, and its answer is thrown away below.
        if (OSEnv.bMsgBox)
            Tap(RIGHT_BUTTON);
        StepFrames(FADE_FRAMES);
        answers.clear();
        ASSERT_FALSE(OSEnv.bMsgBox || OSEnv.bModal);
    }
}

TEST_F(CAlertsTest, TheBoxDarkensTheRunningGameAndKeepsItsTextOnThePanel)
{
    testGame.onRender = [] { DrawScreenFade(SCREEN_FADE_FULL, COLOR_WHITE); };
    SetMessageBoxStyle({.dwTextColor = TEST_GREEN});
    // The percent signs must come through as plain text, since %s or %n taken as a format would
    // read or write through missing arguments.
    Ask(MSGBOX_OK, "Really %s throw %n away all that you have found so far on this island?");
    // Had this box replaced the first, there would be two buttons, and the single span of red
    // below would not match.
    ShowMessageBox("A second box is dropped.", MSGBOX_ERROR, MSGBOX_YES_NO, nullptr);
    StepFrames(FADE_FRAMES);

    // White, 0xff, comes out at a quarter of its brightness, 0x3f.
    EXPECT_THAT(ReadPixel({5, 5}), IsColor(0xff3f3f3f, 1));
    EXPECT_THAT(BoundsOfColor(TEST_BLUE), FieldsAre(120, 105, 280, 195));
    EXPECT_THAT(BoundsOfColor(TEST_RED), FieldsAre(175, 172, 225, 191));
    const RECT rcText = BoundsOfColor(TEST_GREEN, 128);
    // The panel is 160 wide, so lines of up to 128 leave 16 on either side. The lower bound shows
    // that the text is wrapped rather than shrunk to a sliver.
    EXPECT_GT(rcText.Width(), 90);
    EXPECT_LE(rcText.Width(), 128);
    EXPECT_NEAR(ToRectF(rcText).Center().x, 200, 2);
    PressAt(ONLY_BUTTON);
    // A button that is held down is drawn smaller than its usual width of 50.
    EXPECT_LT(BoundsOfColor(TEST_RED).Width(), 50);
}

TEST_F(CAlertsTest, ANoticePopsInAndOutlastsFiveSecondsOnlyDuringTextEntry)
{
    ShowNotice("100%s sure");
    EXPECT_EQ(szNotice.View(), "100%s sure");
    StepFrames();
    // The notice starts out invisible in its first frame and grows from there.
    EXPECT_EQ(CountColor(COLOR_WHITE, 128), 0u);
    StepFrames(30);
    const RECT rcText = BoundsOfColor(COLOR_WHITE, 128);
    EXPECT_NEAR(ToRectF(rcText).Center().x, 200, 2);
    EXPECT_NEAR(rcText.bottom, 295, 3);

    OSEnv.bTextInput = true;
    clock.Advance(std::chrono::seconds(5));
    StepFrames();
    // Its five seconds are over, but text entry keeps it alive; it goes in the first frame after
    // entry ends.
    EXPECT_TRUE(bNotice);
    OSEnv.bTextInput = false;
    StepFrames();
    EXPECT_FALSE(bNotice);
}

TEST_F(CAlertsTest, ANoticeReadsOverAnySceneForMostOfItsFiveSeconds)
{
    // Over a light scene, the dark ground is the notice's own.
    const auto countStrokesOnGround = [](uint32_t dwScene) {
        // Over a black scene the bounds take in the scene as well, so the position is checked over
        // white alone.
        const RECT rcGround = BoundsOfColor(COLOR_BLACK, 0x60);
        EXPECT_TRUE(dwScene == COLOR_BLACK || rcGround.top > 250) << rcGround.top;
        const CImageBuffer frame = ReadFrame();
        size_t count = 0;
        for (int32_t y = rcGround.top; y < rcGround.bottom; ++y)
            for (int32_t x = rcGround.left; x < rcGround.right; ++x)
            {
                const auto pixel = frame.GetPixel(x, y);
                // The first three components are compared and alpha is left out; 0xd0 admits
                // strokes that are nearly white.
                count += std::all_of(pixel.begin(), pixel.begin() + 3, [](uint8_t value) { return value >= 0xd0; });
            }
        return count;
    };
    for (const uint32_t dwScene : {COLOR_WHITE, COLOR_BLACK})
    {
        testGame.onRender = [=] { DrawScreenFade(SCREEN_FADE_FULL, dwScene); };
        ShowNotice("Could NOT save your progress!");
        for (const double dAge : {0.5, 2.5, 4.0})
        {
            // Stepping frames moves the clock too, so the remaining time is worked out from the
            // notice's real age rather than added up.
            const std::chrono::duration<double> toGo(dAge - (GetTimeSeconds() - fNoticeTime));
            clock.Advance(std::chrono::duration_cast<std::chrono::nanoseconds>(toGo));
            StepFrames();
            EXPECT_GT(countStrokesOnGround(dwScene), 60u) << std::hex << dwScene << " at " << dAge << " s";
        }
    }
}

TEST_F(CAlertsTest, TheLoadingScreenShowsItsProgressAndLetsGoOfItsPictures)
{
    WriteSolidPng("Data/Res/Tex/Progress.png", TEST_GREEN);
    WriteSolidPng("Data/Res/Tex/LoadN.png", TEST_BLUE);
    // Taken before the screen loads its pictures, to show at the end that they were released.
    const uint32_t dwTextures = GetTextureCount();
    ShowLoadingScreen(true);
    EXPECT_THAT(BoundsOfColor(TEST_BLUE), FieldsAre(208, 108, 336, 235));
    // The empty bar is a quarter-strength green, partly over black and partly over the blue
    // picture. Together both shades make up its 128 pixels.
    EXPECT_EQ(CountColor(0xff004000) + CountColor(0xffbf4000), 128u);

    fLoadingProgress = 0.25f;
    DrawLoadingScreen();
    // A progress of 0.25 fills 0.25 x 128 = 32 pixels.
    EXPECT_EQ(CountColor(TEST_GREEN), 32u);
    EndLoadingScreen();
    // Ending the screen draws the bar full, whatever progress was last set.
    EXPECT_EQ(CountColor(TEST_GREEN), 128u);
    EXPECT_EQ(GetTextureCount(), dwTextures);

    PresentTwoFrames(0);
    EXPECT_EQ(CountColor(TEST_GREEN), 0u);
    ShowLoadingScreen(true); // Left for the shutdown to clear away.
}

TEST_F(CAlertsTest, AMoviePlaysToItsEndIfItCanBeOpened)
{
    // No movie has been made yet, so there is nothing to open.
    EXPECT_FALSE(PlayMovie("Intro"));
    MakeMovie("color=red:s=64x48:d=0.2");
    EXPECT_TRUE(PlayMovie("Intro"));
    // Once the movie has ended, the clock runs again and the player is gone.
    EXPECT_FALSE(pTimer->bPaused || pVideo);
}

TEST_F(CAlertsTest, AMovieFillsTheScreenWithTheClockStoppedUntilATapOrAKey)
{
    // The upper half is red and the lower blue, which tells top from bottom. At 100 seconds it
    // will not end by itself before it is skipped.
    MakeMovie("color=red:s=64x48:d=100:r=10,drawbox=y=24:c=blue:t=fill");
    const std::function<void()> skips[] = {[this] {
                                               PressAt({200, 150});
                                           },
                                           [this] { PressKey(VK_RETURN); }, [this] { Send(WM_KEYDOWN, VK_ESCAPE); }};
    for (const std::function<void()>& skip : skips)
    {
        const uint32_t dwTicks = pTimer->dwTicks;
        const uint32_t dwSecondPicture = OSEnv.dwFrames + 2;
        BeginModal([] { EXPECT_TRUE(PlayMovie("Intro")); });
        // Leaving and returning to the app during the movie must neither end it nor set the game
        // clock going.
        OnAppPause(false);
        OnAppResume();
        // The pictures come at the pace of the sound card, however often they are asked for.
        while (pVideo && OSEnv.dwFrames < dwSecondPicture)
            StepFrames();
        ASSERT_TRUE(pVideo);
        // Opposite corners show that the picture covers the whole window. The tolerance allows for
        // colours changed by video encoding.
        EXPECT_THAT(ReadPixel({0, 0}), IsColor(TEST_RED, 30));
        EXPECT_THAT(ReadPixel({399, 299}), IsColor(TEST_BLUE, 30));
        EXPECT_EQ(pTimer->dwTicks, dwTicks);

        skip();
        ASSERT_FALSE(pTimer->bPaused || pVideo);
        EXPECT_FALSE(pInput->IsKeyDown(DIK_ESCAPE) || OSEnv.dwKeyBack) << "The key has reached the game.";
        // The tap was only a press, so the pointer is lifted before the next round.
        ReleaseAt({200, 150});
    }
}
