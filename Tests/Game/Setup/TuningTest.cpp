/*
 * Reads tuning values from ini text, writes them back and compares the two. The first tests work
 * on an ini file in memory, and the last one launches the game and reads the file that it leaves
 * on disk.
 */
#include "Game/Setup/Tuning.h"

#include "Common/Core/Files/IniFile.h"
#include "Tests/Game/Support/PlainGameTest.h"

namespace
{
// Puts the lines under the section that ReadTuning looks in, so a test lists keys alone.
tagTUNING TuningOf(const std::string& lines)
{
    CIniFile ini;
    ini.Parse("[QJ]\n" + lines);
    return ReadTuning(ini);
}

TEST(Tuning, ReadsEveryKindOfValueAndKeepsTheOtherDefaults)
{
    const tagTUNING tuning = TuningOf("bUseMask=1\ndwM3Freq=0\ndwZones=1,5,10,20\nTime.Warning.fLimit=0.5\n"
                                      "Hint.c=0.5,0,1,1\nColors.Menu=1,0,0.5,1\nParticles.szTexName=My Star\n"
                                      "Fonts.Hud=0.25,1,2,4,Fnt/Big one\nFonts.Menu=0.5,0,1,Fnt/Plain\n");
    EXPECT_TRUE(tuning.bUseMask);
    EXPECT_EQ(tuning.dwM3Freq, M3_NEVER);
    EXPECT_THAT(tuning.dwZones, testing::ElementsAre(1, 5, 10, 20));
    EXPECT_EQ(tuning.Time.Warning.fLimit, 0.5f);
    // Only the limit of Warning was given, so Critical keeps its default.
    EXPECT_EQ(tuning.Time.Critical.fLimit, 0.125f);
    EXPECT_EQ(tuning.Hint.c, (tagVEC4{0.5f, 0, 1, 1}));
    // Red is the lowest byte and alpha the highest. Blue is 0.5 * 255 = 127.5, cut to 7f.
    EXPECT_EQ(tuning.Colors.Menu.dwColor, 0xff7f00ffu);
    EXPECT_EQ(tuning.Particles.szTexName.View(), "My Star");
    // The fourth number holds the flags and may be left out, as in Fonts.Menu, which then has 0. A
    // font's path ends at the first space, while the texture name above keeps its space.
    EXPECT_EQ(tuning.Fonts.Hud.dwFlags, 4u);
    EXPECT_EQ(tuning.Fonts.Hud.szPath.View(), "Fnt/Big");
    EXPECT_EQ(tuning.Fonts.Menu.dwFlags, 0u);
    EXPECT_EQ(tuning.Fonts.Menu.szPath.View(), "Fnt/Plain");
}

TEST(Tuning, WritesEveryKeySoThatNoColourDrifts)
{
    CIniFile ini;
    for (uint32_t dwByte = 0; dwByte <= 0xff; ++dwByte)
    {
        tagTUNING tuning = {.dwM3Freq = M3_NEVER};
        // The product repeats the byte in all four channels, 7f becoming 7f7f7f7f, so 256 rounds
        // try every value in each channel.
        tuning.Colors.Dialog.dwColor = dwByte * 0x01010101;
        WriteTuning(tuning, ini);
        ASSERT_EQ(ReadTuning(ini).Colors.Dialog.dwColor, tuning.Colors.Dialog.dwColor);
    }
    EXPECT_EQ(ini.GetValue("QJ", "dwM3Freq"), "-1");
    EXPECT_EQ(ini.GetValue("QJ", "Take.fFactor"), "0.850000");
    EXPECT_EQ(ini.GetValue("QJ", "Fonts.Menu"), "0.062500,2,0.500000,0,Data/Res/Fnt/Menu");
}

using CTuningFileTest = CPlainGameTest;

TEST_F(CTuningFileTest, ALooseFileGainsTheKeysItLackedAndKeepsItsLevels)
{
    Launch();
    StopEngine();
    const std::string text = ReadTestFile("Data/Res/Cfg/QOVA.cfg.txt");
    for (const char* szLine : {"\nLevels=1,0, 2,1, 3,2\n", "\ndwBonusHits=3\n", "\nfComboSpeed=2.000000\n"})
        EXPECT_THAT(text, testing::HasSubstr(szLine));
}
} // namespace
