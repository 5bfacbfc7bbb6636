/*
 * Checks where settings come from when several sources compete: manifest or meta file, one
 * language's texts or another's, user configuration or current environment, one home folder or
 * another. Each test writes its sources into files or globals, runs the loader and reads the
 * outcome, largely from OSEnv. Since the loaders leave values there, a second load within a test
 * starts from what the first one left.
 */
#include "Common/Core/Config/Language.h"
#include "Common/Core/Config/Manifest.h"
#include "Common/Core/Config/UserConfig.h"
#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Tests/Support/SandboxTest.h"

#include <cstdlib>

using CConfigTest = CCoreTest;

TEST_F(CConfigTest, ManifestWinsOverTheMetaFile)
{
    WriteTestFile("QOVA/Droid/AndroidManifest.xml", R"(<manifest><application><activity>
        <meta-data android:name="AppId" android:value="A &amp; B"/>
        <meta-data android:name="Logos" android:value=""/></activity></application></manifest>)");
    // The value starts one character after the key, whatever that character is, so AppIdXmeta
    // gives meta. The line feed stays in the value but the carriage return goes. A bare key gives
    // an empty text, an absent one nullopt.
    WriteTestFile(META_FILE, "AppIdXmeta\nlogos=one\r\nFlurryId=key\nFeatures\nPlatform 1");

    EXPECT_EQ(GetMetaValue("AppId"), "A & B");
    EXPECT_EQ(GetMetaValue("Logos"), "one\n");
    EXPECT_EQ(GetMetaValue("FlurryId"), "key\n");
    EXPECT_EQ(GetMetaValue("Features"), "");
    EXPECT_EQ(GetMetaValue("Platform"), "1");
    EXPECT_EQ(GetMetaValue("Languages"), std::nullopt);

    // A manifest that does not parse counts as having no value, so the meta file answers.
    WriteTestFile("QOVA/Droid/AndroidManifest.xml", "<manifest><applic");
    EXPECT_EQ(GetMetaValue("AppId"), "meta\n");
}

TEST_F(CConfigTest, TextsFallBackFromDesktopToPlainToTheFirstLanguage)
{
    WriteTestFile("Data/Res/Cfg/TextsruPC.ini", "[t]\nk=ru desktop");
    WriteTestFile("Data/Res/Cfg/Textsru.ini", "[t]\nk=ru");
    WriteTestFile("Data/Res/Cfg/Textsen.ini", "[t]\nk=en");
    const auto load = [](std::string_view code, uint32_t dwPlatform) {
        OSEnv.dwPlatform = dwPlatform;
        SetLanguage(code);
        LoadTexts();
        return std::string(pTexts->GetValue("t", "k")) + ' ' + OSEnv.szEncoding.CStr();
    };

    EXPECT_EQ(load("RU", PLATFORM_DESKTOP), "ru desktop windows-1251");
    EXPECT_EQ(load("ru", PLATFORM_EMULATOR), "ru windows-1251");
    EXPECT_EQ(load("pl", PLATFORM_DESKTOP), "en windows-1252");
    // The language asked for stays in szReqLang even though English texts and their encoding were
    // loaded.
    EXPECT_EQ(load("ja", PLATFORM_DESKTOP), "en windows-1252");
    EXPECT_EQ(OSEnv.szReqLang.View(), "ja");
}

TEST_F(CConfigTest, UserConfigurationForcesWhatItNames)
{
    const auto load = [](std::string_view text) {
        pConfig = std::make_unique<CIniFile>();
        pConfig->Parse(text);
        LoadUserConfig();
    };
    OSEnv.dwDIPSW = DIPSW_BOOK;

    // An empty Encoding forces nothing, so the one that belongs to ru stays.
    load("[Config]\n1_DIPSW=80000000\nLangID=ru\nEncoding=\nRTXSize=256");
    EXPECT_EQ(OSEnv.dwDIPSW, DIPSW_DEBUG_MENU);
    EXPECT_EQ(std::tuple(OSEnv.dwLang, OSEnv.szEncoding.View()), std::tuple(6u, "windows-1251"));
    EXPECT_EQ(std::tuple(OSEnv.dwRTXSize, OSEnv.dwRTYSize, OSEnv.dwShadowRTXSize), std::tuple(256u, 0u, 8u));

    // An unknown language changes szLang but leaves dwLang at the 6 from the load before. The
    // encoding name is cut to 15 characters.
    load("[Config]\nLangID=eo\nEncoding=a-very-long-encoding-name");
    EXPECT_EQ(std::tuple(OSEnv.dwLang, OSEnv.szLang.View(), OSEnv.szEncoding.View()),
              std::tuple(6u, "eo", "a-very-long-enc"));
}

TEST_F(CConfigTest, PerUserFolderFollowsTheDesktopsConvention)
{
    EXPECT_EQ(szLocalDir.View(), (folder / "user/QXR/QOVA/").string());

    unsetenv("XDG_DATA_HOME");
    setenv("HOME", folder.c_str(), 1);
    // The folder is kept in szLocalDir, so a changed environment has no effect until it is built
    // again.
    BuildLocalDir();
    EXPECT_EQ(LocalFilePath(".sav").View(), (folder / ".local/share/QXR/QOVA/QOVA.sav").string());
}

TEST_F(CConfigTest, AConfigurationThatCannotBeSavedIsLogged)
{
    szCfgPath = LocalFilePath(".cfg.txt");
    // A file cannot take the place of a folder.
    std::filesystem::create_directories(szCfgPath.CStr());
    const std::string line = CPath::Formatted("Could NOT save %s!", szCfgPath.CStr()).CStr();

    pConfig = std::make_unique<CIniFile>();
    SaveUserConfig();
    EXPECT_THAT(ReadLog(), testing::Not(testing::HasSubstr(line))) << "there was nothing to save";
    // Only a change makes the configuration worth saving; without it the blocked path is not
    // noticed.
    pConfig->SetString(CONFIG_SECTION, "LangID", "de");
    SaveUserConfig();
    EXPECT_THAT(ReadLog(), testing::HasSubstr(line));
    pConfig.reset();
}
