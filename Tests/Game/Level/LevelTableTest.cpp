/*
 * Checks how the level table is built from the tuning file and, when that lists no levels, from
 * the folders on disk. Every Build rewrites the whole file, so no line carries over from an
 * earlier one.
 */
#include "Game/Level/LevelTable.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Game/Setup/Resolution.h"
#include "Game/Setup/Tuning.h"
#include "Tests/Support/SandboxTest.h"

namespace
{
class CLevelTableTest : public CCoreTest
{
protected:
    CLevelTableTest()
    {
        szResFolder = "0640";
        szTuningPath = "Tuning.txt";
        for (const char* szLevel : {"H03", "H07"})
            WriteTestFile(std::string("Data/") + szLevel + "/0640/Level.ini", "[Level]\n");
    }

    static void Build(const std::string& lines)
    {
        WriteTestFile("Tuning.txt", "[QJ]\n" + lines);
        BuildLevelTable();
    }
};

TEST_F(CLevelTableTest, TakesPairsOfLevelAndTypeAndWeatherByPosition)
{
    OSEnv.dwLvlNo = 9;
    // The 7 has no type and is dropped. Positions 0 and 101 lie outside the table, so only the
    // second level gets weather.
    Build("Levels=3,0, 5,2, 7\nEnvs=0,1, 101,1, 2,4\n");

    ASSERT_EQ(OSEnv.dwLvlCount, 2u);
    // Level 9 is beyond the two levels and becomes the last one.
    EXPECT_EQ(OSEnv.dwLvlNo, 1u);
    EXPECT_EQ(aLevelInfo[0].szPath.View(), "Data/H03/0640/Level.ini");
    EXPECT_EQ(aLevelInfo[0].dwWeather, 0u);
    // No file exists for level 5, so its bare name stays.
    EXPECT_EQ(aLevelInfo[1].szPath.View(), "H05");
    EXPECT_EQ(aLevelInfo[1].dwType, SCREEN_SHAPES);
    EXPECT_EQ(aLevelInfo[1].dwWeather, 4u);
}

TEST_F(CLevelTableTest, HoldsAHundredLevelsWhichASwitchTurnsIntoPictures)
{
    std::string list = "Levels=";
    for (int i = 0; i < 101; ++i)
        list += "3,0,";
    OSEnv.dwDIPSW = DIPSW_PICTURE_LEVELS;
    Build(list);
    EXPECT_EQ(OSEnv.dwLvlCount, 100u);
    EXPECT_EQ(aLevelInfo[99].dwType, SCREEN_PICTURES);
}

TEST_F(CLevelTableTest, ProbesWithoutAListAndKeepsThePlayersLevel)
{
    Build("Levels=\n");
    ASSERT_EQ(OSEnv.dwLvlCount, 2u);
    EXPECT_EQ(OSEnv.dwLvlNo, 0u);
    EXPECT_EQ(aLevelInfo[1].szName.View(), "H07");

    std::filesystem::remove_all("Data");
    OSEnv.dwLvlNo = 4;
    Build("");
    EXPECT_EQ(OSEnv.dwLvlCount, 0u);
    // An empty table has no last level to fall back to, so the number is left alone.
    EXPECT_EQ(OSEnv.dwLvlNo, 4u);
}
} // namespace
