/*
 * Writes a product's settings file, has the readers take it in and checks the globals that they
 * fill. Names, command line, languages and resolution are each covered. Because these globals
 * outlast a reading, Write resets the ones that would carry over from the case before.
 */
#include "Common/App/Hooks.h"
#include "Common/Core/Config/Language.h"
#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Services/Display.h"
#include "Game/Setup/Resolution.h"
#include "Tests/Support/SandboxTest.h"

namespace
{
class CProductTest : public CCoreTest
{
protected:
    static void Write(const std::string& lines)
    {
        WriteTestFile("KETL.mta.txt", lines);
        OSEnv.szTag.Clear();
        // ChooseResolution does nothing more once this flag is set, so every case has to clear it.
        OSEnv.bScreenChosen = false;
        AppInfo = {};
    }

    static void Choose(POINT ptWindow) { ChooseResolution(ptWindow.x, ptWindow.y, 1.0f * ptWindow.x / ptWindow.y); }
    static POINT Size(uint32_t dwWidth, uint32_t dwHeight) { return {int32_t(dwWidth), int32_t(dwHeight)}; }
};

TEST_F(CProductTest, NamesTheProductAndItsCommandFile)
{
    // The tag keeps seven letters of "YAMRBOOKS" and the code the first four. The title is all
    // that follows the address, spaces included.
    Write("AppId=Maker YAMRBOOKS help@example.com A Long Title\r\n");
    EXPECT_FALSE(ReadCmdFile());
    EXPECT_EQ(OSEnv.szTag.View(), "YAMRBOO");
    EXPECT_EQ(AppInfo.szCode.View(), "YAMR");
    EXPECT_EQ(AppInfo.szAssets.View(), "YAMRBOO/Assets/");
    EXPECT_EQ(AppInfo.szTitle.View(), "A Long Title");

    Write("Platform=1\n");
    EXPECT_EQ(ReadCmdFile(), "-f=1\r\n");
    // The command file wins over the Platform line, and only its first line is taken.
    WriteTestFile("user/QXR/QOVA/QOVA.cmd.txt", "-f=0 -w=800\n-h=1\n");
    EXPECT_EQ(ReadCmdFile(), "-f=0 -w=800");
}

TEST_F(CProductTest, ListsLanguagesInPairs)
{
    const CScopedValue keepCount(dwLangCount, 0);
    const CScopedValue keepCodes(szLangCodes, {});
    const CScopedValue keepEncodings(szLangEncodings, {});
    Write("Languages=EN windows-1252, RU windows-1251\n");
    ReadLanguageList();
    EXPECT_EQ(dwLangCount, 2u);
    EXPECT_EQ(szLangEncodings[1].View(), "windows-1251");

    // Eighteen pairs are offered and sixteen kept. In the second case "RU" has no encoding, so it
    // is not counted.
    std::string many = "Languages=";
    for (int i = 0; i < 18; ++i)
        many += "XX cp, ";
    for (const auto& [lines, dwCount] : {std::pair(many, 16u), {"Languages=EN cp, RU\n", 1}})
    {
        Write(lines);
        ReadLanguageList();
        EXPECT_EQ(dwLangCount, dwCount);
    }
}

TEST_F(CProductTest, ChoosesTheNearestResolutionAndFitsItToTheWindow)
{
    // Lengths are rounded up to a multiple of eight: 1136 * 1024 / 1280 is 908.8, which gives 912.
    // A window narrower than 4:3 keeps the width of 1136 and gets a higher canvas instead.
    const struct
    {
        std::string lines;
        POINT ptWindow;
        std::string_view folder;
        POINT ptCanvas;
        POINT ptMenu;
    } cases[] = {
        {"Platform=1\nResolutions=480, 640, 720\n", {1280, 720}, "0720", {1280, 720}, {1280, 720}},
        {"Platform=1\nResolutions=720,640\n", {1207, 680}, "0640", {1136, 640}, {1136, 640}},
        {"Platform=1\nResolutions=1080,1536\n", {2048, 1536}, "1080", {1440, 1080}, {1440, 816}},
        {"Platform=1\nResolutions=123\n", {1280, 1024}, "0640", {1136, 912}, {1136, 640}},
        {"Platform=1\n", {600, 800}, "0640", {1136, 1520}, {1136, 640}},
        {"Platform=0\n", {963, 640}, "0640", {963, 640}, {963, 544}},
        {"AppId=QXR WUPB a b\nPlatform=1\nResolutions=1080\n", {1920, 1080}, "0480", {856, 480}, {856, 488}},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.lines);
        Write(each.lines);
        Choose(each.ptWindow);
        // A second choice must change nothing, or the sizes below would be those of a square
        // window.
        Choose({100, 100});
        EXPECT_EQ(szResFolder.View(), each.folder);
        EXPECT_EQ(Size(dwDefWidth, dwDefHeight), each.ptCanvas);
        EXPECT_EQ(Size(dwMenuWidth, dwMenuHeight), each.ptMenu);
    }
    // This belongs to the last case: 640 pixels, 4:3 of the height of 480, in the middle of 856.
    EXPECT_EQ(rcSafeFrame, (RECT{108, 0, 748, 480}));
}

TEST_F(CProductTest, KeepsTheResolutionOnceTheEngineRuns)
{
    Write("Platform=1\nResolutions=640,1080\n");
    Choose({1136, 640});
    // With the engine running the folder stays at 0640, though 1080 would match the window. The
    // canvas still takes on the new shape: 640 * 4 / 3 is 853.3, rounded up to 856.
    OSEnv.bEngineInit = true;
    OSEnv.bScreenChosen = false;
    Choose({1440, 1080});
    EXPECT_EQ(szResFolder.View(), "0640");
    EXPECT_EQ(Size(dwDefWidth, dwDefHeight), (POINT{856, 640}));
}
} // namespace
