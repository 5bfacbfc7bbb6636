/// The game on the data that the build bakes from Content/.
#include "Common/Core/Maths/Random.h"
#include "Common/Core/Media/WMFile.h"
#include "Game/Level/EndPanel.h"
#include "Game/Map/Map2D.h"
#include "Game/Match3/Match3.h"
#include "Game/Menu/HowTo.h"
#include "Game/Setup/Audio.h"
#include "Game/Setup/Resolution.h"
#include "Game/Story/Credits.h"
#include "Game/Story/Dialog.h"
#include "Tests/Game/Support/GameTest.h"

#include <set>

namespace
{
constexpr size_t LEAST_ITEMS_OF_A_SCENE = 20;

class CShippedGameTest : public CGameTest
{
protected:
    CShippedGameTest()
    {
        // Loose files would be found before those of the archive.
        std::filesystem::remove_all("Data");
        std::filesystem::create_directory_symlink(QOVA_BAKED_DIR, "QOVA");
    }

    void TearDown() override
    {
        StopEngine();
        EXPECT_THAT(ReadLog(), testing::Not(testing::ContainsRegex("Warning|NOT|failed|Unsupported| error")));
    }

    /// Drawing takes nearly all of the time, so the frames are few.
    void Launch(std::string_view window)
    {
        ASSERT_NO_FATAL_FAILURE(StartEngine(window));
        SetFrameRate(4);
        SeedRand(1);
        ReachMainMenu();
    }

    /// An image that does not load leaves nothing in the log.
    static void ExpectAllImages(const CItems& items)
    {
        EXPECT_FALSE(items.empty());
        for (const tagLEVELITEM& item : items)
        {
            EXPECT_TRUE(item.bDummy || item.htexImage) << item.szName.CStr();
            EXPECT_TRUE(!item.pMask || item.bFixed || item.htexShape) << item.szName.CStr();
        }
    }

    static bool IsPlaying(std::string_view tune)
    {
        pMusic[0]->WaitForLoader();
        return pMusic[0]->bPlaying && pMusic[0]->szName == tune;
    }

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

    std::vector<uint32_t> interludes;
    for (uint32_t dwLevel = 1; dwLevel <= 10; ++dwLevel)
    {
        SCOPED_TRACE("level " + std::to_string(dwLevel));
        ASSERT_NO_FATAL_FAILURE(EnterLevel());
        EXPECT_TRUE(pDialog->bShown) << "the story goes on";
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
        WriteTestFile("user/QXR/QOVA/QOVA.cfg.txt", std::string("[Config]\nLangID=") + szLang + "\n");
        ASSERT_NO_FATAL_FAILURE(StartEngine("-w=1136 -h=640"));
        EXPECT_EQ(GetVerdict(true).View(), szWon) << szLang;
        EXPECT_EQ(GetVerdict(false).View(), szFailed) << szLang;
        StopEngine();
    }
}

struct tagDISPLAY
{
    const char* szWindow;
    const char* szResolution;
};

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
    ASSERT_EQ(szResFolder.View(), GetParam().szResolution);
    for (const CItems* pItems : {&pMenu2D->pItems, &pHowTo->pItems, &pMap2D->pItems, &pDialog->pItems})
        ExpectAllImages(*pItems);
    EXPECT_EQ(pMatch3->dwBlocks, 6u);

    std::set<std::string> scenes;
    for (uint32_t dwLevel = 0; dwLevel < OSEnv.dwLvlCount; ++dwLevel)
    {
        if (!scenes.emplace(aLevelInfo[dwLevel].szName.View()).second)
            continue;
        SCOPED_TRACE(aLevelInfo[dwLevel].szName.CStr());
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
    EXPECT_EQ(scenes.size(), 5u);
}

// Both are 4:3, which shows the least of a scene.
INSTANTIATE_TEST_SUITE_P(Resolutions, CShippedSceneTest,
                         testing::Values(tagDISPLAY{"-w=856 -h=640", "0640"}, tagDISPLAY{"-w=1440 -h=1080", "1080"}),
                         testing::PrintToStringParamName());
} // namespace
