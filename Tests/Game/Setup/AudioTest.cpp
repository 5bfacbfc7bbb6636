/*
 * Counts the sounds that are playing after each action of a player. The fixture replaces the sound
 * files with one long tone before the engine is launched, and Heard reads the counts and then
 * silences everything, so each call covers what came after the one before.
 */
#include "Game/Setup/Audio.h"

#include "Game/Match3/Match3.h"
#include "Tests/Game/Support/PlainGameTest.h"
#include "Tests/Support/Listening.h"

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

class CAudioTest : public CPlainGameTest
{
protected:
    // The order of this table is the order of the names in Heard, whatever the order in which the
    // sounds began.
    static constexpr std::pair<const char*, const CSoundHandle*> SOUNDS[] = {
        {"Bad", &sndBad},     {"Click", &sndClick}, {"Hint", &sndHint},
        {"Pause", &sndPause}, {"Rain", &sndRain},   {"Select", &sndSelect}};

    /// The device plays in real time, so the sounds are long enough never to end by themselves.
    CAudioTest()
    {
        MakeTone("Tone.wav", 440, 60);
        const std::string tone = ReadTestFile("Tone.wav");
        for (const auto& sound : SOUNDS)
            WriteTestFile(std::string("Data/Res/Sfx/") + sound.first + ".wav", tone);
    }

    /// The names of the sounds that have been started since the last call.
    static std::vector<std::string> Heard()
    {
        std::vector<std::string> names;
        // A sound that plays three times at once adds its name three times.
        for (const auto& [szName, pHandle] : SOUNDS)
            names.insert(names.end(), (*pHandle)->nPlaying, szName);
        pSound->StopAll();
        return names;
    }
};

TEST_F(CAudioTest, EveryMoveInALevelHasItsSound)
{
    LaunchIntoLevel();
    // Drops the sounds of the launch, which would otherwise be counted with the first tap.
    Heard();
    TapNothing();
    EXPECT_THAT(Heard(), ElementsAre("Bad"));
    TapIn(pLevel2D->Hud.rcHints);
    EXPECT_THAT(Heard(), ElementsAre("Hint"));
    for (const size_t index : {0, 1, 2})
        FindItem(Item(index));
    EXPECT_THAT(Heard(), ElementsAre("Click", "Click", "Click", "Hint")) << "the third find earns a hint";
    PressKey(VK_ESCAPE);
    EXPECT_THAT(Heard(), ElementsAre("Pause"));
    TapMenuItem("resume");
    EXPECT_THAT(Heard(), ElementsAre("Select"));
}

TEST_F(CAudioTest, RainLoopsSoftlyUntilTheLevelIsLeft)
{
    LaunchIntoLevel("Envs=1,4");
    // The channel is found by the sound that it plays, since its index is not fixed.
    const auto rain = std::ranges::find(pSound->Channels, sndRain.get(), &tagSNDCHANNEL::pInfo);
    ASSERT_NE(rain, pSound->Channels.end());
    EXPECT_TRUE(rain->dwFlags & SNDF_LOOPING);
    EXPECT_EQ(rain->fGain, 0.125f);
    PlayLevel();
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(CAudioTest, ARunOfBlocksClicksOnceAndSoundsOverlapAgainAfterTheInterlude)
{
    LaunchIntoLevel("dwM3Freq=1");
    FinishLevel();
    ReadEverything();
    const auto [ptFirst, ptSecond] = FindSwap();
    // The score is kept before the swipe, so that the wait ends when the run has been counted.
    const uint32_t dwScore = OSEnv.dwScore;
    Heard();
    Swipe(PointOnCell(ptFirst), PointOnCell(ptSecond));
    ASSERT_TRUE(StepUntil([=] { return OSEnv.dwScore != dwScore; }));
    EXPECT_THAT(Heard(), ElementsAre("Click", "Select"));

    SkipInterlude();
    LeaveEndPanel();
    EXPECT_TRUE(pSound->dwCaps & SNDCAPS_OVERLAP);
}
} // namespace
