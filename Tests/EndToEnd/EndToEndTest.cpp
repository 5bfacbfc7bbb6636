/// The built program with the shipped data, in a real window. The player knows the game's pictures, and has nothing but
/// the monitor, the mouse and the keyboard.
#include "Common/Core/Files/Path.h"
#include "Common/Core/Files/XFile.h"
#include "Game/Screen/LevelItem.h"
#include "Platform/System/Process.h"
#include "Tests/Support/Desktop.h"
#include "Tests/Support/SandboxTest.h"

#include <chrono>
#include <functional>
#include <thread>

using namespace testing;

namespace
{
/// Of the pictures that the game picks for this desktop, and of its window.
constexpr POINT SCENE_SIZE = {1136, 640};

std::vector<tagITEMENTRY> ReadScreenItems(const std::string& screen)
{
    return ReadLevelFile("Data/" + screen + "/0640/Level.ini").aEntries;
}

/// An item by which to know one of the game's screens: the frontmost whose name starts so.
struct tagLANDMARK
{
    tagLANDMARK(const std::string& screen, std::string_view name) : szName(name)
    {
        for (const tagITEMENTRY& entry : ReadScreenItems(screen))
            if (entry.item.szName.View().starts_with(name))
                Take(entry);
        EXPECT_GT(rc.Width(), 0) << screen << " has no " << name;
    }

    explicit tagLANDMARK(const tagITEMENTRY& entry) : szName(entry.item.szName.View()) { Take(entry); }

    void Take(const tagITEMENTRY& entry)
    {
        rc = entry.item.rcItem;
        if (!picture.LoadPng(JoinPath(entry.szImagePath, ".png")))
            picture.LoadJpeg(JoinPath(entry.szImagePath, ".jpg"));
    }

    POINT Center() const { return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

    std::string szName;
    RECT rc;
    CImageBuffer picture;
};

/// The middle one of the points that the item's mask covers.
POINT PointOnItem(const tagITEMENTRY& entry)
{
    CImageBuffer mask;
    EXPECT_TRUE(mask.LoadJpegGrey(JoinPath(entry.szImagePath, "_a.jpg")));
    const RECT& rc = entry.item.rcItem;
    std::vector<POINT> points;
    for (int32_t y = 0; y < rc.Height(); ++y)
        for (int32_t x = 0; x < rc.Width(); ++x)
            if (mask.GetPixel(x, y)[0] > 128)
                points.push_back({rc.left + x, rc.top + y});
    return points.at(points.size() / 2);
}

class CEndToEndTest : public CCoreTest
{
protected:
    void SetUp() override
    {
        pXFile = std::make_unique<CXFile>("", GetExecutableFolder() + "QOVA/Assets/Data.zip");
        ASSERT_TRUE(desktop.Start());
    }

    void TearDown() override
    {
        if (HasFailure() && game)
            std::cerr << game->Output();
    }

    void StartGame()
    {
        game.emplace("env XDG_DATA_HOME=\"$PWD/player\" ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy '" +
                     GetExecutableFolder() + "qova-game'");
        // Until then the window may still be replaced by another.
        ASSERT_TRUE(game->Prints("Game scene: 1136x640"));
        window = tagDESKTOPWINDOW::Active();
    }

    /// With the window manager's key for the close button.
    void CloseGame()
    {
        RunTool("xdotool key alt+F4");
        EXPECT_EQ(game->Wait(), 0);
    }

    /// Whether most of the picture is on the monitor. Captions, other items and the weather may hide the rest.
    bool Shows(const tagLANDMARK& landmark) const
    {
        constexpr int TOLERANCE = 32;
        const RECT rcClient = window.ClientRect();
        const CImageBuffer screen = CDesktop::ReadScreen();
        int iMajority = 0;
        for (int32_t y = 0; y < landmark.rc.Height(); y += 4)
        {
            for (int32_t x = 0; x < landmark.rc.Width(); x += 4)
            {
                const auto wanted = landmark.picture.GetPixel(x, y);
                const auto seen =
                    screen.GetPixel(rcClient.left + (landmark.rc.left + x) * rcClient.Width() / SCENE_SIZE.x,
                                    rcClient.top + (landmark.rc.top + y) * rcClient.Height() / SCENE_SIZE.y);
                const bool bAlike = std::equal(wanted.begin(), wanted.end() - 1, seen.begin(),
                                               [](int a, int b) { return std::abs(a - b) <= TOLERANCE; });
                if (wanted[3] == 255)
                    iMajority += bAlike ? 1 : -1;
            }
        }
        return iMajority > 0;
    }

    [[nodiscard]] bool ComesToShow(const tagLANDMARK& landmark) const
    {
        return WaitUntil([&] { return Shows(landmark); });
    }

    /// Returns when the game has seen the click, so that clicks never pile up before a slow game. Input is handled in
    /// order, and the screenshot key leaves a trace.
    [[nodiscard]] bool Click(POINT pt) const
    {
        const auto countScreenshots = [] {
            return std::ranges::count_if(std::filesystem::directory_iterator("player/QXR/QOVA"),
                                         [](const auto& file) { return file.path().extension() == ".png"; });
        };
        const auto before = countScreenshots();
        // The window manager may hand the focus back and forth a while after the window comes back.
        if (!window.HoldsFocus())
            return false;
        RunTool("xdotool " + window.MouseTo(pt) + " click --delay 0 1 key F4");
        return WaitUntil([&] { return countScreenshots() > before; });
    }

    /// A dialogue takes a click for each line, and a screen that is fading takes none.
    [[nodiscard]] AssertionResult ClickUntilShows(POINT pt, const tagLANDMARK& landmark) const
    {
        constexpr int MAX_CLICKS = 500;
        for (int iClicks = 0; iClicks < MAX_CLICKS; ++iClicks)
        {
            if (!Click(pt))
                return AssertionFailure() << "the game took no click after " << iClicks << ". " << DescribeScreen();
            if (Shows(landmark))
                return AssertionSuccess();
        }
        return AssertionFailure() << landmark.szName << " did not show after " << MAX_CLICKS << " clicks. "
                                  << DescribeScreen();
    }

    /// For a failure: where the window is, and which of the pictures that the test knows the monitor shows.
    std::string DescribeScreen() const
    {
        const RECT rc = window.ClientRect();
        std::string text = "The window's client area is " + std::to_string(rc.Width()) + 'x' +
                           std::to_string(rc.Height()) + " at " + std::to_string(rc.left) + ',' +
                           std::to_string(rc.top) + "; the monitor shows";
        for (const tagLANDMARK* pLandmark : known)
            if (Shows(*pLandmark))
                text += ' ' + pLandmark->szName;
        return text + '.';
    }

    /// Clicks each item that the scene still shows, from the front, since an item may cover another, and once more
    /// those that a click did not take, until the level is over. The items that are not sought stay, and a round of
    /// clicks on them costs time, which the level allows for a few rounds.
    [[nodiscard]] AssertionResult FindEveryItem(const std::string& level, const tagLANDMARK& pause) const
    {
        constexpr int MAX_ROUNDS = 3;
        std::vector<std::pair<tagLANDMARK, POINT>> items;
        const std::vector<tagITEMENTRY> entries = ReadScreenItems(level);
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
            if (!entry->item.bFixed)
                items.emplace_back(tagLANDMARK(*entry), PointOnItem(*entry));

        const auto isOver = [&] { return !Shows(pause); };
        for (int iRound = 0; iRound < MAX_ROUNDS; ++iRound)
        {
            // The last item found may still be on its way into the list.
            if (iRound > 0 && ComesSoon(isOver))
                return AssertionSuccess();
            for (const auto& [item, pt] : items)
            {
                if (isOver())
                    return AssertionSuccess();
                if (Shows(item) && !Click(pt))
                    return AssertionFailure()
                           << "the game took no click on " << item.szName << ". " << DescribeScreen();
            }
        }
        return AssertionFailure() << "the level went on after " << MAX_ROUNDS << " rounds of clicks. "
                                  << DescribeScreen();
    }

    /// Whether the condition holds within a few frames of a slow game.
    static bool ComesSoon(const std::function<bool()>& condition)
    {
        constexpr auto PATIENCE = std::chrono::seconds(3);
        for (const auto end = std::chrono::steady_clock::now() + PATIENCE; std::chrono::steady_clock::now() < end;)
        {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return condition();
    }

    CDesktop desktop;
    std::optional<CChildProcess> game;
    tagDESKTOPWINDOW window;
    /// Those of the test that is running.
    std::vector<const tagLANDMARK*> known;
};

TEST_F(CEndToEndTest, APlayerWinsALevelInAWindowAndFindsItWonAtTheNextStart)
{
    const tagLANDMARK play("MenuMain", "button_play_0");
    const tagLANDMARK howTo("HowTo", "howto_picture");
    const tagLANDMARK closeHowTo("HowTo", "button_close");
    const tagLANDMARK pause("HUD", "hud_menu");
    const tagLANDMARK secondScene("H02", "bkgd");
    const tagLANDMARK resume("MenuPause", "button_resume_0");
    // A click there moves a dialogue, a panel or the map on, and does nothing to a level.
    const POINT ptScore = tagLANDMARK("HUD", "hud_points").Center();
    known = {&play, &howTo, &pause, &secondScene, &resume};

    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(window.CoversMonitor());
    ASSERT_TRUE(ComesToShow(play));
    RunTool("xdotool key alt+Return");
    ASSERT_TRUE(window.GetsSize(SCENE_SIZE));

    ASSERT_TRUE(ClickUntilShows(play.Center(), howTo));
    ASSERT_TRUE(ClickUntilShows(closeHowTo.Center(), pause));
    // The how-to takes the clicks until its last faint frame. Once the pause button answers, they reach the level.
    ASSERT_TRUE(ClickUntilShows(pause.Center(), resume));
    ASSERT_TRUE(ClickUntilShows(resume.Center(), pause));
    ASSERT_TRUE(FindEveryItem("H01", pause));
    ASSERT_TRUE(ClickUntilShows(ptScore, secondScene));
    EXPECT_THAT(game->Output(), HasSubstr("No: 1, Tries: 1, Result: Won"));

    RunTool("xdotool windowminimize " + window.id);
    ASSERT_TRUE(window.Disappears());
    RunTool("xdotool windowactivate " + window.id);
    ASSERT_TRUE(window.HoldsFocus());
    ASSERT_TRUE(ClickUntilShows(ptScore, resume));
    CloseGame();

    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(window.GetsSize(SCENE_SIZE));
    ASSERT_TRUE(ComesToShow(play));
    ASSERT_TRUE(ClickUntilShows(play.Center(), secondScene));
    CloseGame();
}
} // namespace
