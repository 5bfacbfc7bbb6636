/*
 * Plays a generated tone through OpenAL and checks what is heard, how channels are given out and
 * freed, and which WAV files load. Start writes the driver settings, then creates the global
 * pSound and loads pTone through it. Tests that need a driver other than the null one call it
 * inside a fresh process. The WAV test needs no sound manager and builds its files byte by byte.
 */
#include "Common/Core/Files/MemWriter.h"
#include "Common/Core/Sound/SoundManager.h"
#include "Tests/Support/ChildProcess.h"
#include "Tests/Support/Listening.h"
#include "Tests/Support/SandboxTest.h"

#include <AL/al.h>

using namespace std::chrono_literals;

namespace
{
class CSoundTest : public CCoreTest
{
protected:
    // The manager goes first, while the base class is still whole; pTone, being a member, is
    // destroyed after it.
    ~CSoundTest() override { pSound.reset(); }

    /// OpenAL takes the driver and its settings once in a process, so a test that needs other than the null driver runs
    /// in a fresh copy.
    void Start(const char* szDriver)
    {
        WriteTestFile("openal.conf", "channels=stereo\nsample-type=int16\nfrequency=44100\ndither=false\n"
                                     "[wave]\nfile=heard.wav\n");
        // Both variables must be set before the manager is created, as OpenAL reads them when it
        // starts.
        setenv("ALSOFT_CONF", (folder / "openal.conf").c_str(), 1);
        setenv("ALSOFT_DRIVERS", szDriver, 1);
        MakeTone("Data/Sounds/tone.wav", 1000, 60);
        pSound = std::make_unique<CSoundManager>();
        // The tone is found although the folder and the case of the name differ from the file just
        // written.
        pTone = pSound->LoadSound("C:\\art\\Tone.wav");
    }

    CSoundHandle pTone;
};

float SourceValue(int32_t iChannel, ALenum which)
{
    // A position fills three floats while pitch and gain fill one, so the array suits them all.
    // For a position, only x is returned.
    std::array<float, 3> values{};
    alGetSourcefv(pSound->Channels[iChannel].dwSource, which, values.data());
    return values[0];
}
} // namespace

TEST_F(CSoundTest, AToneIsHeardAtItsPitchUnlessMuted)
{
    RunInFreshCopy([&] {
        Start("wave");
        const int32_t iChannel = pSound->Play(pTone, SNDF_LOOP);
        EXPECT_GT(Loudness(Listen("heard.wav"), 1000), 0.03);

        pSound->Mute(true);
        EXPECT_THAT(Listen("heard.wav"), testing::Each(0));

        pSound->Mute(false);
        // Pitch 2 doubles the frequency, from 1000 to 2000 Hz.
        pSound->SetPitch(iChannel, 2);
        EXPECT_GT(Loudness(Listen("heard.wav"), 2000), 0.03);
    });
}

TEST_F(CSoundTest, ChannelsFreeThemselvesUnlessLoopingOrHeld)
{
    Start("null");
    const int32_t iLooping = pSound->Play(pTone, SNDF_LOOP);
    const int32_t iHeld = pSound->Play(pTone);
    pSound->Hold(iHeld);
    // Channels are given out from the lowest index up: the looping sound has 0 and the held one 1.
    // Once the rest are taken, a further sound gets none.
    for (int32_t i = 2; i < MAX_SOUND_CHANNELS; ++i)
        EXPECT_EQ(pSound->Play(pTone), i);
    EXPECT_EQ(pSound->Play(pTone), NO_CHANNEL);

    clock.Advance(60s);
    pSound->Update();
    // The looping sound and the held channel remain. A held channel still counts here after its
    // sound has ended, although IsPlaying denies it.
    EXPECT_EQ(pSound->nPlaying, 2);
    EXPECT_TRUE(pSound->IsPlaying(iLooping));
    EXPECT_FALSE(pSound->IsPlaying(iHeld));

    pSound->StopAll();
    pSound->dwCaps &= ~SNDCAPS_OVERLAP;
    EXPECT_EQ(pSound->Play(pTone), NO_CHANNEL);
    // Dropping the test's handle to the sound leaves no channel counted, not even the held one.
    pTone.reset();
    EXPECT_EQ(pSound->nPlaying, 0);
}

TEST_F(CSoundTest, ANewSoundInheritsNothingFromItsChannel)
{
    Start("null");
    const int32_t iChannel = pSound->Play(pTone);
    pSound->SetPitch(iChannel, 2);
    pSound->SetPosition(iChannel, {5, 0, 0}, false);
    pSound->SetGain(iChannel, 0.0005f);
    const auto settings = [&] {
        return std::tuple(SourceValue(iChannel, AL_PITCH), SourceValue(iChannel, AL_POSITION),
                          SourceValue(iChannel, AL_GAIN));
    };
    // The tiny gain of 0.0005 reads back as exactly zero.
    EXPECT_EQ(settings(), std::tuple(2, 5, 0));

    pSound->Stop(iChannel);
    // The same channel must come back, or the defaults below would say nothing about leftover
    // settings.
    ASSERT_EQ(pSound->Play(pTone), iChannel);
    EXPECT_EQ(settings(), std::tuple(1, 0, 1));
}

TEST_F(CSoundTest, WithoutADeviceEveryCallIsHarmless)
{
    RunInFreshCopy([&] {
        Start("no-such-driver");
        EXPECT_FALSE(pSound->bOk);
        // Play reports NO_CHANNEL, and the calls below must accept that as an index and ignore it.
        const int32_t iChannel = pSound->Play(pTone);
        EXPECT_EQ(iChannel, NO_CHANNEL);
        pSound->SetGain(iChannel, 1);
        pSound->Stop(iChannel);
        pSound->Update();
    });
}

TEST_F(CSoundTest, DamagedWavFilesAreRefused)
{
    const auto format = [](uint32_t dwByteRate) {
        // The consistent byte rate is 8000 samples x 1 channel x 1 byte = 8000.
        return CMemWriter().Text("fmt ", 4).U32(16).U16(1).U16(1).U32(8000).U32(dwByteRate).U16(1).U16(8).bytes;
    };
    // Ten bytes follow whatever size is claimed, so a larger claim runs past the end of the file.
    const auto data = [](uint32_t dwSize) { return CMemWriter().Text("data", 4).U32(dwSize).Zeros(10).bytes; };
    const auto loads = [](std::span<const uint8_t> first, std::span<const uint8_t> second) {
        // Twelve zero bytes stand where the file header goes, and a chunk of an unknown kind makes
        // the loader step over it.
        WriteTestFile("test.wav", CMemWriter().Zeros(12).Text("odd ", 4).U32(1).U8(0).Bytes(first).Bytes(second).bytes);
        return LoadWav("test.wav") != nullptr;
    };

    EXPECT_TRUE(loads(format(8000), data(10)));
    EXPECT_FALSE(loads(data(10), format(8000)));
    EXPECT_FALSE(loads(format(8000), data(11)));
    // In 32 bits, this size plus an 8-byte chunk header wraps around to 0, which a careless bounds
    // check would accept.
    EXPECT_FALSE(loads(format(8000), data(0xfffffff8)));
    EXPECT_FALSE(loads(format(0), data(10)));
    EXPECT_FALSE(LoadWav("missing.wav"));
}
