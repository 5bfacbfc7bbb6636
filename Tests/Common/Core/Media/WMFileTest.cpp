/*
 * Plays generated tones and clips through real players and checks what would be heard. SDL's disk
 * driver writes the sound to heard.raw, where the tests measure the strength of a frequency. The
 * end of a track arrives as a window message, so a test must pump messages before the player
 * learns of it. Tracks are opened by a loader, and CAudioOpenHold keeps a device opening for as
 * long as a test needs, to show that other calls do not wait for it. Such a hold must be released
 * before anything waits for the loader.
 */
#include "Common/Core/Media/WMFile.h"
#include "Platform/Media/AudioOutput.h"
#include "Platform/Shell/Messages.h"
#include "Tests/Support/Listening.h"
#include "Tests/Support/SandboxTest.h"

#include <future>

namespace
{
class CWMFileTest : public CCoreTest
{
protected:
    // Runs before the base class is torn down, so the player goes while the rest of the fixture
    // still stands.
    ~CWMFileTest() override { pMusic[0].reset(); }

    static CWMFile& Start(const char* szDriver)
    {
        // The driver is chosen through the environment, so it is set before the player is made.
        setenv("SDL_AUDIODRIVER", szDriver, 1);
        setenv("SDL_DISKAUDIOFILE", "heard.raw", 1);
        pMusic[0] = std::make_unique<CWMFile>(0);
        return *pMusic[0];
    }

    // Handles the messages that are waiting and counts them; without this a finished track never
    // sets bDone.
    void Pump()
    {
        for (MSG msg; TakeWindowMessage(msg); ++iCompletions)
            OnGraphNotify(msg.wParam, msg.lParam);
    }

    std::vector<int16_t> Hear()
    {
        return Listen("heard.raw", [this] { Pump(); });
    }

    int iCompletions = 0;
};

/// Runs the action apart while a device is held opening, so that an action that waits for the opening fails here
/// instead of hanging; true when it returned with the opening still held.
bool ReturnsWhileADeviceOpens(std::unique_ptr<CAudioOpenHold>& pHold, const std::function<void()>& action)
{
    std::future done = std::async(std::launch::async, action);
    // The caller must have exactly one opening held. The count is read after the action returned,
    // so 1 proves that the device was still blocked at that moment.
    const bool bReturned =
        done.wait_for(std::chrono::seconds(10)) == std::future_status::ready && CAudioOpenHold::Waiting() == 1;
    // Released even after a timeout, since an action stuck on the opening could not end otherwise
    // and the wait below would hang.
    pHold.reset();
    done.wait();
    return bReturned;
}
} // namespace

TEST_F(CWMFileTest, ALoopingTrackIsHeardAgainAndAgainWithoutASeam)
{
    MakeTone("KETL/Assets/Menu.mp3", 500, 0.8);
    CWMFile& player = Start("disk");
    player.PlayMusic("Music/menu", true);
    ASSERT_TRUE(WaitUntil([&] {
        Pump();
        // Asking for the track that is already playing, in other letter case, must not start it
        // afresh, or the seam would be broken.
        player.PlayMusic("MUSIC/MENU", true);
        return iCompletions == 3;
    }));
    player.Stop();

    // The tone fits the track a whole number of times, so a clean loop is one unbroken wave.
    const std::vector<int16_t> heard = ReadCapture("heard.raw");
    const size_t start = std::ranges::find_if(heard, [](int16_t sample) { return sample != 0; }) - heard.begin();
    // 0.8 s at 44100 samples a second. At 500 Hz that is 400 whole periods.
    constexpr size_t TRACK = 35280;
    // Guards the spans below, which must not reach past the end of the capture.
    ASSERT_GT(heard.size(), start + 2 * TRACK);
    // Takes 441 samples on either side of the seam, ten periods in all. A gap or a jump in phase
    // would make the tone weaker here than in the middle of the track.
    const auto seam = std::span(heard).subspan(start + TRACK - 441, 882);
    EXPECT_NEAR(Loudness(seam, 500), Loudness(std::span(heard).subspan(start + TRACK / 2, 882), 500), 0.005);
    EXPECT_GT(Loudness(seam, 500), 0.05);
}

TEST_F(CWMFileTest, VolumeMutingAndPausingAreHeard)
{
    MakeTone("KETL/Assets/Track03.mp3", 500, 30);
    CWMFile& player = Start("disk");
    // Muted before the track is asked for, so the setting must hold for a sound that is opened
    // later.
    player.Mute(true);
    player.PlayTrack(3);
    player.WaitForLoader();
    EXPECT_THAT(Hear(), testing::Each(0));

    player.Mute(false);
    const double dFull = Loudness(Hear(), 500);
    EXPECT_GT(dFull, 0.05);
    player.Pause();
    EXPECT_THAT(Hear(), testing::Each(0));
    // Set during the pause, the volume must show once playback resumes.
    player.SetVolume(0.5f);
    player.Resume();
    EXPECT_NEAR(Loudness(Hear(), 500) / dFull, 0.5, 0.05);
}

TEST_F(CWMFileTest, TheVolumeChangesWhileATrackIsStillOpening)
{
    MakeTone("KETL/Assets/Track03.mp3", 500, 30);
    CWMFile& player = Start("disk");
    auto pHold = std::make_unique<CAudioOpenHold>();
    player.PlayTrack(3);
    ASSERT_TRUE(WaitUntil([] { return CAudioOpenHold::Waiting() == 1; }));

    // Run apart, so that a change that waits for the opening fails here instead of hanging.
    std::future changed = std::async(std::launch::async, [&] {
        player.SetVolume(0.5f);
        player.Mute(true);
    });
    EXPECT_EQ(changed.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // Still loading, so both changes went through before the device had opened.
    EXPECT_TRUE(player.bLoading);
    pHold.reset();
    changed.wait();

    player.WaitForLoader();
    EXPECT_TRUE(player.bPlaying);
    // Silence shows that the mute given during the opening reached the sound that came out of it.
    EXPECT_THAT(Hear(), testing::Each(0));
}

TEST_F(CWMFileTest, TheEndOfAnEarlierTrackIsNotWaitedForWhileTheNextOpens)
{
    MakeTone("KETL/Assets/Short.mp3", 500, 0.2);
    MakeTone("KETL/Assets/Track03.mp3", 500, 30);
    CWMFile& player = Start("disk");
    player.PlayMusic("Short", false);
    MSG ended;
    // The message is taken but not yet handled, so that it can be delivered late, when the next
    // track is already opening.
    ASSERT_TRUE(WaitUntil([&] { return TakeWindowMessage(ended); }));
    auto pHold = std::make_unique<CAudioOpenHold>();
    player.PlayTrack(3);
    ASSERT_TRUE(WaitUntil([] { return CAudioOpenHold::Waiting() == 1; }));

    // Handled apart, so that handling that waits for the opening fails here instead of hanging.
    std::future handled = std::async(std::launch::async, [&] { OnGraphNotify(ended.wParam, ended.lParam); });
    EXPECT_EQ(handled.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(player.bLoading);
    pHold.reset();
    handled.wait();

    player.WaitForLoader();
    EXPECT_TRUE(player.bPlaying);
    // The late message belongs to the track before and must not mark this one as finished.
    EXPECT_FALSE(player.bDone);
}

TEST_F(CWMFileTest, NothingWaitsForATrackThatOpensAndTheTrackAskedForLastPlays)
{
    MakeTone("KETL/Assets/First.mp3", 500, 30);
    MakeTone("KETL/Assets/Second.mp3", 1000, 30);
    CWMFile& player = Start("disk");
    const struct
    {
        const char* szCase;
        std::function<void()> then;
        const char* szPlays; ///< Null for silence.
        int iHertz;
        // Counts the held opening of First too, so a stop still costs one and only a different
        // track adds a second.
        uint32_t dwOpenings;
    } cases[] = {
        {"another track", [&] { player.PlayMusic("Second", true); }, "Second", 1000, 2},
        {"the same track", [&] { player.PlayMusic("FIRST", true); }, "First", 500, 1},
        {"a stop", [&] { player.Stop(); }, nullptr, 0, 1},
    };
    for (const auto& [szCase, then, szPlays, iHertz, dwOpenings] : cases)
    {
        // Lets the previous case finish completely, or its loader could still add to the count
        // taken next.
        player.Stop();
        player.WaitForLoader();
        const uint32_t dwOpeningsBefore = CAudioOpenHold::Openings();
        auto pHold = std::make_unique<CAudioOpenHold>();
        player.PlayMusic("First", true);
        ASSERT_TRUE(WaitUntil([] { return CAudioOpenHold::Waiting() == 1; })) << szCase;

        EXPECT_TRUE(ReturnsWhileADeviceOpens(pHold, then)) << szCase;
        player.WaitForLoader();
        EXPECT_EQ(CAudioOpenHold::Openings() - dwOpeningsBefore, dwOpenings) << szCase;
        ASSERT_EQ(player.bPlaying, szPlays != nullptr) << szCase;
        if (!szPlays)
            continue;
        EXPECT_EQ(std::string_view(player.szName), szPlays) << szCase;
        const std::vector<int16_t> heard = Hear();
        EXPECT_GT(Loudness(heard, iHertz), 0.05) << szCase;
        // The tones are 500 and 1000 Hz, so 1500 minus one is the other: the track that was not
        // asked for last must not be heard.
        EXPECT_LT(Loudness(heard, 1500 - iHertz), 0.01) << szCase;
    }
}

TEST_F(CWMFileTest, OtherPlayersAreMadeStoppedAndDeletedWhileATrackOpens)
{
    MakeTone("KETL/Assets/Track03.mp3", 500, 30);
    CWMFile& player = Start("disk");
    auto pOther = std::make_unique<CWMFile>(1);
    pOther->PlayTrack(3);
    // The other player must have its device open before the hold is made, or its own opening would
    // be held as well.
    pOther->WaitForLoader();
    ASSERT_TRUE(pOther->bPlaying);
    auto pHold = std::make_unique<CAudioOpenHold>();
    player.PlayTrack(3);
    ASSERT_TRUE(WaitUntil([] { return CAudioOpenHold::Waiting() == 1; }));

    EXPECT_TRUE(ReturnsWhileADeviceOpens(pHold, [&] {
        pOther->Stop();
        // Made and deleted within the action, so neither step may wait for the held device.
        const CWMFile another(2);
    }));
    pOther.reset();
    player.WaitForLoader();
    EXPECT_TRUE(player.bPlaying);
}

TEST_F(CWMFileTest, DeletingAPlayerDoesNotWaitForADeviceThatOpensAndLeavesThePlayerToItsLoader)
{
    MakeTone("KETL/Assets/Track03.mp3", 500, 30);
    // Thirty seconds, so that neither picture nor sound ends by itself during a case.
    RunTool("ffmpeg -v error -f lavfi -i color=red:s=64x48:d=30 -f lavfi -i sine=d=30 -pix_fmt yuv420p clip.mp4");
    const struct
    {
        const char* szCase;
        // A reference to the global pointer, not to a player, so it names whichever player the
        // loop has just put there.
        std::unique_ptr<CWMFile>& pDeleted;
    } cases[] = {
        // Its loader opens the device.
        {"a player whose track opens", pMusic[0]},
        // Its loader closes the picture's sound, for which it waits until the other's opening is over.
        {"a video while another player's track opens", pVideo},
    };
    for (const auto& [szCase, pDeleted] : cases)
    {
        CWMFile& player = Start("disk");
        pVideo = std::make_unique<CWMFile>(VIDEO_CHANNEL);
        ASSERT_TRUE(pVideo->OpenVideo("clip.mp4", {0, 0, 64, 48})) << szCase;
        auto pHold = std::make_unique<CAudioOpenHold>();
        player.PlayTrack(3);
        ASSERT_TRUE(WaitUntil([] { return CAudioOpenHold::Waiting() == 1; })) << szCase;

        // Taken before the reset, which empties the owning pointer.
        CWMFile* pLeft = pDeleted.get();
        ASSERT_TRUE(ReturnsWhileADeviceOpens(pHold, [&] { pDeleted.reset(); })) << szCase;
        // The player lives on for its loader, which finds it stopped once the device has answered.
        std::future finished = std::async(std::launch::async, [pLeft] { pLeft->WaitForLoader(); });
        EXPECT_EQ(finished.wait_for(std::chrono::seconds(10)), std::future_status::ready) << szCase;
        EXPECT_FALSE(pLeft->bPlaying || pLeft->bLoading) << szCase;
        // One of the two is already empty; clearing both keeps the next case from starting with a
        // player left over.
        pVideo.reset();
        pMusic[0].reset();
    }
}

TEST_F(CWMFileTest, ATrackEndsEvenWithoutASoundDevice)
{
    MakeTone("KETL/Assets/Short.mp3", 500, 0.2);
    MakeTone("KETL/Assets/Long.mp3", 500, 30);
    // SDL knows no driver of this name, so no device can open and the end must be reported without
    // one.
    CWMFile& player = Start("no-such-driver");
    player.PlayMusic("Long", true);
    player.PlayMusic("Short", false);
    EXPECT_TRUE(WaitUntil([&] {
        Pump();
        return player.bDone;
    }));
    EXPECT_FALSE(player.bPlaying);
}

TEST_F(CWMFileTest, AMusicNameLosesItsFoldersUpToTheLastForwardSlashOnly)
{
    MakeTone("KETL/Assets/Menu.mp3", 500, 0.2);
    MakeTone("KETL/Assets/Extra/Theme.mp3", 500, 0.2);
    CWMFile& player = Start("dummy");
    // Cutting at the last forward slash leaves Extra\\Theme, whose backslash still leads into the
    // Extra folder.
    for (const char* szName : {"Menu", "Music/Menu", "Music/Extra\\Theme"})
    {
        player.PlayMusic(szName, false);
        player.WaitForLoader();
        EXPECT_TRUE(player.bPlaying) << szName;
    }
}

TEST_F(CWMFileTest, MissingAndDamagedFilesLeaveThePlayerIdle)
{
    WriteTestFile("KETL/Assets/Damaged.mp3", std::string(3000, 'x'));
    CWMFile& player = Start("dummy");
    for (const char* szName : {"Missing", "Damaged"})
    {
        player.PlayMusic(szName, true);
        player.WaitForLoader();
        EXPECT_FALSE(player.bPlaying || player.bLoading) << szName;
    }
    EXPECT_FALSE(player.OpenVideo("KETL/Assets/Damaged.mp3", {}));
    // With no video open there is nothing left to play, which is also how a finished video
    // answers.
    EXPECT_FALSE(player.PollEvent());
    EXPECT_THAT(ReadLog(), testing::HasSubstr("CWMFile::OpenVideo(KETL/Assets/Damaged.mp3) failed with 0x"));
}

TEST_F(CWMFileTest, VideosPlayTheirPicturesToTheEnd)
{
    Start("dummy");
    CWMFile player(VIDEO_CHANNEL);
    // The first clip's sound is shorter than its picture and the third has none, so the end may
    // not depend on the sound. One player opens all three in turn.
    for (const auto& [path, sound] : {std::pair<std::string, std::string>("clip.WMV", "-f lavfi -i sine=d=0.2"),
                                      {"clip.mp4", "-f lavfi -i sine=d=0.6"},
                                      {"mute.mp4", ""}})
    {
        // The picture fades from red to blue over its first frames, so a blue picture at the end
        // shows that playback got past the beginning.
        RunTool("ffmpeg -v error -f lavfi -i 'color=red:s=64x48:d=0.6,fade=out:0:8:c=blue' " + sound +
                " -pix_fmt yuv420p " + path);
        ASSERT_TRUE(player.OpenVideo(path, {0, 0, 64, 48})) << path;
        EXPECT_TRUE(WaitUntil([&] { return !player.PollEvent(); })) << path;

        const tagVIDEOPICTURE* pLast = player.GetPicture();
        ASSERT_NE(pLast, nullptr) << path;
        EXPECT_EQ(pLast->pixels.size(), 64u * 48 * 4);
        // Pixels are four bytes with red first and blue third.
        EXPECT_LT(pLast->pixels[0], 30) << path;
        EXPECT_GT(pLast->pixels[2], 225) << path;
    }
}
