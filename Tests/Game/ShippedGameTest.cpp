/// The game on the data that the build bakes from Content/.
#include "Common/Core/Maths/Random.h"
#include "Common/Core/Media/WMFile.h"
#include "Game/Level/EndPanel.h"
#include "Game/Map/Map2D.h"
#include "Game/Match3/Match3.h"
#include "Game/Menu/HowTo.h"
#include "Game/Profile/ProfileDialog.h"
#include "Game/Setup/Audio.h"
#include "Game/Setup/Resolution.h"
#include "Game/Story/Credits.h"
#include "Game/Story/Dialog.h"
#include "Tests/Game/Support/GameTest.h"

#include <set>

namespace
{
// A scene must offer at least this many items when all that can be sought are on the list.
constexpr size_t LEAST_ITEMS_OF_A_SCENE = 20;

// Runs the game on the baked data and lets the log decide as well: a test that passes its own
// checks still fails if the engine has complained.
class CShippedGameTest : public CGameTest
{
protected:
    CShippedGameTest()
    {
        // Loose files would be found before those of the archive.
        std::filesystem::remove_all("Data");
        // The link puts the build's output where the engine looks for its data, with nothing
        // copied.
        std::filesystem::create_directory_symlink(QOVA_BAKED_DIR, "QOVA");
    }

    void TearDown() override
    {
        // The engine stops first, so that the messages of its shutdown are in the log when it is
        // read. The pattern minds capitals: "NOT" matches "Could NOT load" but no ordinary "not".
        StopEngine();
        EXPECT_THAT(ReadLog(), testing::Not(testing::ContainsRegex("Warning|NOT|failed|Unsupported| error")));
    }

    /// Drawing takes nearly all of the time, so the frames are few.
    void Launch(std::string_view window)
    {
        // A fatal failure only leaves this method, which is why the tests wrap their calls of
        // Launch in the same macro.
        ASSERT_NO_FATAL_FAILURE(StartEngine(window));
        SetFrameRate(4);
        // A fixed seed gives the same random numbers in every run, so a failure can be repeated.
        SeedRand(1);
        ReachMainMenu();
    }

    /// An image that does not load leaves nothing in the log.
    static void ExpectAllImages(const CItems& items)
    {
        // The loop would pass an empty list without having checked anything.
        EXPECT_FALSE(items.empty());
        for (const tagLEVELITEM& item : items)
        {
            EXPECT_TRUE(item.bDummy || item.htexImage) << item.szName.CStr();
            // The shape is needed only where an item has a mask and is not fixed.
            EXPECT_TRUE(!item.pMask || item.bFixed || item.htexShape) << item.szName.CStr();
        }
    }

    static bool IsPlaying(std::string_view tune)
    {
        // The tune is loaded in the background, so its state is read only after the loader is
        // done.
        pMusic[0]->WaitForLoader();
        return pMusic[0]->bPlaying && pMusic[0]->szName == tune;
    }

    // Swaps two blocks by tapping one after the other, then waits for the score to rise above its
    // value before the taps.
    void MakeARun()
    {
        const uint32_t dwScore = OSEnv.dwScore;
        const auto [ptFirst, ptSecond] = FindSwap();
        TapAt(PointOnCell(ptFirst));
        TapAt(PointOnCell(ptSecond));
        EXPECT_TRUE(StepUntil([=] { return OSEnv.dwScore > dwScore; }, 10));
    }
};

TEST_F(CShippedGameTest, IsPlayedFromAFreshProfileToTheCreditsByTapsAlone)
{
    ASSERT_NO_FATAL_FAILURE(Launch("-w=1136 -h=640"));
    EXPECT_TRUE(IsPlaying(TUNE_MENU));
    EXPECT_TRUE(sndBad && sndClick && sndHint && sndPause && sndSelect && sndRain);

    // Levels after which an interlude came. They are gathered in the loop and compared at the end,
    // so that one in the wrong place shows in the whole list.
    std::vector<uint32_t> interludes;
    for (uint32_t dwLevel = 1; dwLevel <= 10; ++dwLevel)
    {
        SCOPED_TRACE("level " + std::to_string(dwLevel));
        ASSERT_NO_FATAL_FAILURE(EnterLevel());
        EXPECT_TRUE(pDialog->bShown) << "the story goes on";
        // The story has to be read to its end before the items are counted and sought.
        ReadEverything();
        EXPECT_EQ(SoughtItems().size(), 12u);
        ASSERT_NO_FATAL_FAILURE(FinishLevel());
        if (pLevel2D->IsInterlude())
        {
            interludes.push_back(dwLevel);
            ReadEverything();
            MakeARun();
            ASSERT_NO_FATAL_FAILURE(SkipInterlude());
        }
        ASSERT_NO_FATAL_FAILURE(LeaveEndPanel());
    }
    EXPECT_THAT(interludes, testing::ElementsAre(3, 6, 9));
    EXPECT_TRUE(IsPlaying(TUNE_GAME));

    // Leaving the panel of the tenth level leads to the end of the game, not back to another
    // level.
    ASSERT_TRUE(WaitForState(GAME_STATE_GAME_END));
    EXPECT_TRUE(StepUntil([] { return pCredits->dwVisibleLines > 0; }, 20));
}

TEST_F(CShippedGameTest, TheEndPanelSpeaksEachLanguage)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"en", "Well done!", "Out of time!"},
        {"de", "Gut gemacht!", "Die Zeit ist abgelaufen!"},
        {"ru", "Отлично!", "Время истекло!"},
    };
    for (const auto& [szLang, szWon, szFailed] : cases)
    {
        // The language is read when the engine starts, so the file is written before that, and the
        // engine is stopped at the end of each round.
        WriteTestFile("user/QXR/QOVA/QOVA.cfg.txt", std::string("[Config]\nLangID=") + szLang + "\n");
        ASSERT_NO_FATAL_FAILURE(StartEngine("-w=1136 -h=640"));
        EXPECT_EQ(GetVerdict(true).View(), szWon) << szLang;
        EXPECT_EQ(GetVerdict(false).View(), szFailed) << szLang;
        StopEngine();
    }
}

// A window's size, as command line arguments, and the resolution folder that the game should
// choose for it.
struct tagDISPLAY
{
    const char* szWindow;
    const char* szResolution;
};

// GoogleTest finds this by its name and uses it for the names of the tests. These allow only
// letters, digits and underscores, so the folder fits and the window's arguments would not.
void PrintTo(const tagDISPLAY& display, std::ostream* pStream)
{
    *pStream << display.szResolution;
}

class CShippedSceneTest : public CShippedGameTest, public testing::WithParamInterface<tagDISPLAY>
{
};

TEST_P(CShippedSceneTest, EveryImageLoadsAndEveryItemCanBeHit)
{
    ASSERT_NO_FATAL_FAILURE(Launch(GetParam().szWindow));
    // Checked first, since the images of another folder would prove nothing about this one.
    ASSERT_EQ(szResFolder.View(), GetParam().szResolution);
    for (const CItems* pItems : {&pMenu2D->pItems, &pHowTo->pItems, &pMap2D->pItems, &pDialog->pItems})
        ExpectAllImages(*pItems);
    EXPECT_EQ(pMatch3->dwBlocks, 6u);

    std::set<std::string> scenes;
    for (uint32_t dwLevel = 0; dwLevel < OSEnv.dwLvlCount; ++dwLevel)
    {
        // Levels share scenes. The set refuses a name that it already holds, and such a level is
        // skipped to save time.
        if (!scenes.emplace(aLevelInfo[dwLevel].szName.View()).second)
            continue;
        SCOPED_TRACE(aLevelInfo[dwLevel].szName.CStr());
        // The level is loaded by setting the state, without going through the map. The number must
        // be set first, because loading starts from it.
        OSEnv.dwLvlNo = dwLevel;
        OSEnv.dwState = GAME_STATE_LOAD_LEVEL;
        ASSERT_TRUE(WaitForState(GAME_STATE_PLAY));
        ReadEverything();
        for (const CItems* pItems : {&pLevel2D->pItems, &pLevel2D->Hud.pHudItems, &pMenu2D->pItems})
            ExpectAllImages(*pItems);

        // With all of them on the list, one that lies in front takes the tap from one behind.
        pLevel2D->dwMaxToFind = static_cast<uint32_t>(pLevel2D->pItems.size());
        pLevel2D->Start();
        const auto items = SoughtItems();
        EXPECT_GE(items.size(), LEAST_ITEMS_OF_A_SCENE);
        for (const tagLEVELITEM* pItem : items)
            FindItem(*pItem);
    }
    // Guards against a level list that has lost scenes, which the loop alone would not notice.
    EXPECT_EQ(scenes.size(), 5u);
}

// Both are 4:3, which shows the least of a scene.
INSTANTIATE_TEST_SUITE_P(Resolutions, CShippedSceneTest,
                         testing::Values(tagDISPLAY{"-w=856 -h=640", "0640"}, tagDISPLAY{"-w=1440 -h=1080", "1080"}),
                         testing::PrintToStringParamName());

/// The widest letter of a language's alphabet.
struct tagLETTERS
{
    // The same letter is held twice: as a code point for typing and as UTF-8 for writing straight
    // into a profile.
    const char* szLang;
    char32_t wide;
    std::string_view wideUtf8;
};

/// The window's pixels in a box where two frames differ.
size_t CountChanges(const CImageBuffer& before, const CImageBuffer& after, const RECT& rc)
{
    // The right and bottom edges are not part of the box, and an empty box gives 0. Callers that
    // expect no changes must therefore make sure that their box has a size.
    size_t changes = 0;
    for (int32_t y = rc.top; y < rc.bottom; ++y)
    {
        for (int32_t x = rc.left; x < rc.right; ++x)
            changes += before.GetPixel(x, y) != after.GetPixel(x, y);
    }
    return changes;
}

using tagNAMECASE = std::tuple<tagLETTERS, tagDISPLAY>;

std::string NameOfCase(const testing::TestParamInfo<tagNAMECASE>& info)
{
    // Joins language and folder, as in "ru1080". Picking the parts by type works because the tuple
    // holds one of each.
    return std::string(std::get<tagLETTERS>(info.param).szLang) + std::get<tagDISPLAY>(info.param).szResolution;
}

class CShippedNameTest : public CShippedGameTest, public testing::WithParamInterface<tagNAMECASE>
{
protected:
    static RECT ToWindow(const RECT& rcScreen)
    {
        // The base class is named because this method hides the one for points.
        const POINT ptTopLeft = CGameTest::ToWindow({rcScreen.left, rcScreen.top});
        const POINT ptBottomRight = CGameTest::ToWindow({rcScreen.right, rcScreen.bottom});
        return {ptTopLeft.x, ptTopLeft.y, ptBottomRight.x, ptBottomRight.y};
    }

    static RECT WidgetBox(uint32_t dwId)
    {
        // The box is in fractions of the screen, so it goes to screen pixels first and then to
        // those of the window. The dialog must be open.
        const tagFRECT& rcBox = pProfileDlg->FindWidget(dwId)->rcBox;
        const POINT ptTopLeft = FromFractions({rcBox.left, rcBox.top});
        const POINT ptBottomRight = FromFractions({rcBox.right, rcBox.bottom});
        return ToWindow(RECT{ptTopLeft.x, ptTopLeft.y, ptBottomRight.x, ptBottomRight.y});
    }

    /// Between a slot's name and its button, where only the panel shows.
    static RECT GapAfterName(uint32_t dwSlot)
    {
        const RECT rcName = WidgetBox(ProfileWidget(dwSlot, PROFILE_WIDGET_NAME));
        const RECT rcGap = {rcName.right, rcName.top, WidgetBox(ProfileWidget(dwSlot, PROFILE_WIDGET_PICK)).left,
                            rcName.bottom};
        // With no width there would be no pixels to compare, and the test would pass for nothing.
        EXPECT_GT(rcGap.Width(), 0);
        return rcGap;
    }

    /// Changes in the rows of the welcome's banner, but for the banner.
    static size_t ChangesBesideBanner(const CImageBuffer& before, const CImageBuffer& after)
    {
        const RECT rcBanner = ToWindow(FindMenuItem("welcome")->rcItem);
        const int32_t iWidth = static_cast<int32_t>(after.dwWidth);
        // Two boxes, from the left edge of the window to the banner and from the banner to the
        // right edge, so a name that runs over on either side is counted.
        return CountChanges(before, after, {0, rcBanner.top, rcBanner.left, rcBanner.bottom}) +
               CountChanges(before, after, {rcBanner.right, rcBanner.top, iWidth, rcBanner.bottom});
    }

    void OpenProfiles()
    {
        TapMenuItem("welcome");
        ASSERT_TRUE(pProfileDlg);
        // Gives the dialog time to settle, as the frames taken after this are compared pixel by
        // pixel.
        WaitSeconds(1);
    }

    void Retype(std::u32string_view text)
    {
        // The length is read once, before the first key, so the count does not shrink along with
        // the text.
        for (uint32_t dwLetter = OSEnv.dwTextLen; dwLetter > 0; --dwLetter)
            PressKey(VK_BACK);
        TypeText(text);
    }
};

TEST_P(CShippedNameTest, ALongNameOfWideLettersStaysInsideItsFieldAndOnTheWelcomeBanner)
{
    const auto& [letters, display] = GetParam();
    constexpr uint32_t MAX_NAME_LETTERS = 15;
    WriteTestFile("user/QXR/QOVA/QOVA.cfg.txt", std::string("[Config]\nLangID=") + letters.szLang + "\n");
    ASSERT_NO_FATAL_FAILURE(Launch(display.szWindow));
    ASSERT_EQ(szResFolder.View(), display.szResolution);
    // Both reference frames are taken before any long name exists: this one for the banner, and
    // the next for the gaps in the dialog.
    const CImageBuffer menu = ReadFrame();

    ASSERT_NO_FATAL_FAILURE(OpenProfiles());
    const CImageBuffer noNames = ReadFrame();
    TapWidget(ProfileWidget(1, PROFILE_WIDGET_PICK));
    // One letter more than a name may have, to show that the last is refused.
    Retype(std::u32string(MAX_NAME_LETTERS + 1, U'i'));
    EXPECT_EQ(OSEnv.dwTextLen, MAX_NAME_LETTERS) << "narrow letters fill the field only as far as a name's length";
    Retype(std::u32string(MAX_NAME_LETTERS + 1, letters.wide));
    EXPECT_LT(OSEnv.dwTextLen, MAX_NAME_LETTERS) << "wide ones reach its edge first";
    // The field is still open here, so this covers the text while it is being typed.
    EXPECT_EQ(CountChanges(noNames, ReadFrame(), GapAfterName(1)), 0u);
    PressKey(VK_RETURN);
    // The dialog must have closed before it can be opened again for the second name.
    ASSERT_TRUE(StepUntil([] { return !pProfileDlg; }, 30));

    // As long a name as the field took before it kept to its edge.
    OSEnv.Slots[2].szName.Clear();
    // Appending to the slot goes round the field and its edge, so all fifteen wide letters get in.
    for (uint32_t dwLetter = 0; dwLetter < MAX_NAME_LETTERS; ++dwLetter)
        OSEnv.Slots[2].szName.Append(letters.wideUtf8);
    ASSERT_NO_FATAL_FAILURE(OpenProfiles());
    EXPECT_EQ(CountChanges(noNames, ReadFrame(), GapAfterName(2)), 0u);
    TapWidget(ProfileWidget(2, PROFILE_WIDGET_PICK));
    ASSERT_TRUE(StepUntil([] { return !pProfileDlg; }, 30));
    WaitSeconds(1);
    // The name must be there in full, so that the comparison of pixels below is not won by a
    // shortened one.
    EXPECT_THAT(FindMenuItem("welcome")->szText.View(), testing::HasSubstr(OSEnv.Slots[2].szName.View()));
    EXPECT_EQ(ChangesBesideBanner(menu, ReadFrame()), 0u);
}

// Three languages at two resolutions make six tests, from "en0640" to "ru1080".
INSTANTIATE_TEST_SUITE_P(LanguagesAndResolutions, CShippedNameTest,
                         testing::Combine(testing::Values(tagLETTERS{"en", U'W', "W"}, tagLETTERS{"de", U'W', "W"},
                                                          tagLETTERS{"ru", U'Ш', "Ш"}),
                                          testing::Values(tagDISPLAY{"-w=1136 -h=640", "0640"},
                                                          tagDISPLAY{"-w=1920 -h=1080", "1080"})),
                         NameOfCase);
} // namespace
