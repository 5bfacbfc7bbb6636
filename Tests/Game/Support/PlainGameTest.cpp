/*
 * Builds a complete small data set in plain files, then starts the game on it. The constructor
 * writes what all launches share: levels, HUD, menus, story, board, dialogs, texts and fonts.
 * `Launch` adds the two files that depend on the tag and tuning, so it can run again on the same
 * data. Most screens go through `WritePlainScreen`, which keeps each Level.ini in step with its
 * images.
 */
#include "Tests/Game/Support/PlainGameTest.h"

#include "Common/Core/Files/Path.h"
#include "Common/Core/Maths/Random.h"
#include "Tests/Support/ImageFiles.h"

#include <sstream>

namespace
{
// The same size as the window that `Launch` asks for, so the rectangles below are window pixels
// too.
constexpr RECT WHOLE_SCREEN = {0, 0, 856, 480};

// The folder name goes with `Resolutions=480` in `Launch`; change both together.
std::string FolderOfScreen(const std::string& screen)
{
    return "Data/" + screen + "/0480/";
}

// The size need not match an item's rectangle, since a flat colour looks the same at any scale.
void WriteImage(const std::string& name, uint32_t dwColor, POINT ptSize = {32, 32})
{
    WriteSolidPng(name + ".png", dwColor, ptSize);
}

/// White from a column on.
void WriteMask(const std::string& name, const RECT& rc, int32_t iFirstColumn)
{
    // One sample per pixel, all white; each row then gets its first `iFirstColumn` samples
    // blackened. With 0 the fill writes nothing and the mask stays white.
    tagPICTURE mask = MakeSolid(rc.Width(), rc.Height(), {0xff});
    for (int32_t y = 0; y < rc.Height(); ++y)
        std::fill_n(&mask.samples[y * rc.Width()], iFirstColumn, 0);
    WriteTestFile(name + "_a.jpg", EncodeJpeg(mask));
}

void WriteLevel(const std::string& screen)
{
    // The background goes first, so the items to find start at index 1. `CPlainGameTest::Item`
    // counts on that when it adds 1.
    std::vector<tagPLAINITEM> items = {{"bkgd", WHOLE_SCREEN, PLAIN_SCENE_COLOR}};
    items.insert(items.end(), PLAIN_ITEMS.begin(), PLAIN_ITEMS.end());
    WritePlainScreen(screen, items);
    for (const tagPLAINITEM& item : PLAIN_ITEMS)
    {
        WriteImage(FolderOfScreen(screen) + item.name + "_b", 0xffffffff);
        // Comparing addresses picks out the last item, which works because the loop runs over
        // references. The drum is 80 wide, from 300 to 380, so columns 0 to 39 are black and only
        // x from 340 on is white.
        WriteMask(FolderOfScreen(screen) + item.name, item.rc, &item == &PLAIN_ITEMS.back() ? item.rc.Width() / 2 : 0);
    }
}

void WriteHud()
{
    std::vector<tagPLAINITEM> items = {{"panel", {108, 400, 748, 480}, 0xff303030},
                                       {"menu", {110, 410, 150, 470}},
                                       {"hint0", {160, 430, 210, 470}},
                                       {"points", {220, 405, 300, 435}, 0xff000000},
                                       {"time0", {220, 445, 300, 465}, 0xff00ff00},
                                       {"time60", {220, 445, 300, 465}, 0},
                                       {"items", {310, 405, 740, 475}, 0xff505050},
                                       {"text", {228, 100, 628, 300}, 0xff404080}};
    // Five marks, 8 wide and 10 apart, from x 160 to 208, in a row just above `hint0`.
    for (int32_t iHint = 1; iHint <= 5; ++iHint)
        items.push_back({"hint" + std::to_string(iHint), {150 + 10 * iHint, 410, 158 + 10 * iHint, 425}});
    WritePlainScreen("HUD", items);
}

/// A column of buttons, each with its two images.
void WriteMenu(const std::string& screen, std::vector<tagPLAINITEM> items, const std::vector<std::string>& actions)
{
    // Buttons are 35 high and move down by 40, which leaves gaps of 5. The nine of the main menu
    // end at 90 + 8 * 40 + 35 = 445, still inside the 480 of the screen; an eleventh would not
    // fit.
    RECT rc = {328, 90, 528, 125};
    for (const std::string& action : actions)
    {
        items.push_back({"btn_" + action + "_0", rc, 0xff806040});
        items.push_back({"btn_" + action + "_1", rc, 0xff406080});
        OffsetRect(rc, 0, 40);
    }
    WritePlainScreen(screen, items);
}

void WriteMenus()
{
    WriteMenu("MenuMain", {{"bkgd", WHOLE_SCREEN, 0xff204020}, {"txt_welcome", {278, 5, 578, 45}, 0xff204020}},
              {"play", "followus", "howto", "reset", "sound", "music", "fullscreen", "moregames", "quit"});
    WriteMenu("MenuPause", {}, {"resume", "end", "book", "sound"});

    // The pages share one rectangle inside the text panel, and the three buttons lie clear of it.
    std::vector<tagPLAINITEM> howTo = {{"text", {228, 60, 628, 420}, 0xff402020},
                                       {"btn_left", {170, 220, 210, 260}},
                                       {"btn_right", {650, 220, 690, 260}},
                                       {"btn_close", {650, 60, 690, 100}}};
    for (const char* szPage : {"e_picture", "d_picture", "c_picture", "b_picture_body", "a_picture"})
        howTo.push_back({szPage, {278, 160, 578, 400}});
    WritePlainScreen("HowTo", howTo);
}

void WriteStory()
{
    WritePlainScreen("Map", {{"bkgd", WHOLE_SCREEN, 0xff206060},
                             {"map_1_completed", {300, 200, 340, 240}},
                             {"map_2_completed", {400, 200, 440, 240}},
                             {"map_3_completed", {500, 200, 540, 240}}});
    // The two dummies have no image, only a rectangle 10 pixels inside their panel on each side.
    WritePlainScreen("Scenes", {{"left", {240, 300, 540, 400}, 0xff202060},
                                {"leftdummy", {250, 310, 530, 390}, 0},
                                {"right", {320, 300, 620, 400}, 0xff602020},
                                {"rightdummy", {330, 310, 610, 390}, 0},
                                {"ada", {120, 200, 220, 400}, 0xff8080ff},
                                {"a_b_old_tom", {640, 200, 740, 400}, 0xffff8080}});
    // Old Tom is in capitals among the persons, in mixed case in the dialogue and in small letters
    // with underscores in his image's name, so the spellings agree only for a lookup that ignores
    // case.
    WriteTestFile("Data/Res/Cfg/ScenesEN.ini", "[Persons]\nAda=left\nOLD TOM=Right\n"
                                               "[01]\nAda=Where are they?\nAda=Help me look.\nOld Tom=I will.\n"
                                               "[01Won]\nOld Tom=That is all of them.\n");
    // Starts with a UTF-8 byte order mark, mixes both kinds of line ending, has an empty line and
    // ends without a line break.
    WriteTestFile("Data/Res/Cfg/Credits.txt", "\xef\xbb\xbfPlain\r\n\nShapes");
    for (const char* szPicture : {"Logos/First", "Logos/Second", "Splash/Title", "Splash/Outro"})
        WriteImage(std::string("Data/") + szPicture, 0xff804080);
}

void WriteBoard()
{
    const std::string folder = FolderOfScreen("M3");
    // The names after `Blks` and `Skip` have to match the images written below.
    WriteTestFile(folder + "Level.ini", "[Level]\nBlks=A, B, C, D\nBoard=6,5,308,120,40,40\nScaling=1\nShadow=0.1\n"
                                        "MaxTime=5\nSkip=650,20,80,40,Skip\n");
    const std::pair<const char*, uint32_t> images[] = {
        {"A", 0xff0000ff},    {"B", 0xff00ff00},      {"C", 0xffff0000},     {"D", 0xff00ffff},
        {"Cell", 0xff404040}, {"Skip_0", 0xff806040}, {"Skip_1", 0xff406080}};
    for (const auto& [szName, dwColor] : images)
        WriteImage(folder + szName, dwColor);
}

std::string WidgetLine(const char* szKind, uint32_t dwId, POINT pt, const char* szImage = "Button")
{
    // The text is copied into the returned string before the temporary path that holds it goes
    // away.
    return CPath::Formatted("%s=%u 300 %d %d 0 0 0 0 1 - %s %s %s\n", szKind, dwId, pt.x, pt.y, szImage, szImage,
                            szImage)
        .CStr();
}

void WriteDialog(const std::string& path, const std::string& widgets)
{
    WriteTestFile(path, "[Canvas]\nCanvas=856 480\n[Dialog]\n" + widgets);
    // The images go beside the ini file. Their names are appended directly, so the folder has to
    // come with its closing slash.
    WriteImage(std::string(FolderOf(path)) + "Button", 0xff806040, {128, 32});
    WriteImage(std::string(FolderOf(path)) + "Table", 0xff404040, {256, 256});
}

void WriteDialogs()
{
    // The names have room for as many letters as a name may have.
    std::string profiles;
    for (int32_t iId = 0; iId <= 9; ++iId)
    {
        // Three columns 160 apart, rows 80 apart. Ids 0, 3 and 6 become name fields, moved left
        // from x 200 to 40 to make room before the button at 360. Id 9 also divides by 3 but stays
        // a button, alone in the fourth row at (200, 340).
        const POINT pt = {200 + iId % 3 * 160, 100 + iId / 3 * 80};
        profiles += iId % 3 == 0 && iId < 9 ? WidgetLine("Bkgd", iId, {pt.x - 160, pt.y}, "Name")
                                            : WidgetLine("Button", iId, pt);
    }
    WriteDialog("Data/DlgProfile/DlgProfile.ini", profiles);
    // `WriteDialog` makes only the button and table images, so the wide one for the names is added
    // here.
    WriteImage("Data/DlgProfile/Name", 0xff806040, {300, 32});

    std::string buttons;
    // The ids set the height: 9002 to 9004 lie at y 50, 100 and 150, and 9009 at 400.
    for (const int32_t iId : {9002, 9003, 9004, 9009})
        buttons += WidgetLine("Button", iId, {550, (iId - 9001) * 50});
    WriteDialog("Data/MenuMain/MenuMain.ini", buttons);
    WriteDialog("Data/GUI/DlgMainMenu.ini", WidgetLine("Table", 9001, {150, 50}, "Table") + buttons);
}

void WriteTexts()
{
    WriteTestFile("Data/Res/Cfg/TextsEN.ini", "[EN]\nLevel01Won=100% found, for %d points %s%n\n"
                                              "IDS_HOWTO1=Find things\nIDS_HOWTO2BODY=Tap what the list names.\n");
    // The o with dots is the single byte F6, as in windows-1252, the code page that `Launch` names
    // for DE. Saving it as UTF-8 would make two bytes of it.
    WriteTestFile("Data/Res/Cfg/TextsDE.ini", "[DE]\nPLAY=SPIELEN\nResume=Weiter\nDelete=L\xf6schen\n");
    WriteTestFile("Data/Res/Cfg/NamesDE.ini", "[DE]\napple=roter apfel\n");
}

/// Every font that the game borrows, under the name it has in the game's data, so that a title finds the fonts that
/// it loads by name.
void WriteFonts()
{
    std::istringstream list(ReadTestFile(SourcePath("Content/Fonts/Fonts.ini")));
    for (std::string line; std::getline(list, line);)
    {
        // Lines without an equals sign, or whose key is no .ttf file, are passed over. The key is
        // the copy's path, the rest of the line its source.
        const size_t equals = line.find('=');
        if (equals == std::string::npos || !line.substr(0, equals).ends_with(".ttf"))
            continue;
        const std::filesystem::path name = line.substr(0, equals);
        std::filesystem::create_directories(name.parent_path());
        // Without this option, a font that is already there would make the copy throw.
        std::filesystem::copy_file(line.substr(equals + 1), name, std::filesystem::copy_options::skip_existing);
    }
}

std::string FontLines()
{
    std::string lines;
    // The first one becomes `Fonts.Menu=0.05,2,0.5,Data/Res/Fnt/Mini`.
    for (const char* szFont : {"Menu=0.05", "Hud=0.04", "Score=0.04", "Splash=0.08", "Dialog=0.04"})
        lines += std::string("Fonts.") + szFont + ",2,0.5,Data/Res/Fnt/Mini\n";
    return lines;
}
} // namespace

std::string WritePlainScreen(const std::string& screen, const std::vector<tagPLAINITEM>& items)
{
    const std::string folder = FolderOfScreen(screen);
    // The count covers items without an image too, since each of them still gets its line.
    std::string text = "[Level]\nNumFiles=" + std::to_string(items.size()) + '\n';
    for (const auto& [name, rc, dwColor] : items)
    {
        text += CPath::Formatted("%s=%d, %d, %d, %d, 0, 0, 0, 0, 0, 0, 0, %s\n", name.c_str(), rc.left, rc.top,
                                 rc.right, rc.bottom, name.c_str());
        if (dwColor != 0)
            WriteImage(folder + name, dwColor);
    }
    WriteTestFile(folder + "Level.ini", text);
    return folder + "Level.ini";
}

// Nothing runs yet, so a test can still change these files before it calls `Launch`.
CPlainGameTest::CPlainGameTest()
{
    for (const char* szLevel : {"H01", "H02", "H03"})
        WriteLevel(szLevel);
    WriteHud();
    WriteMenus();
    WriteStory();
    WriteBoard();
    WriteDialogs();
    WriteTexts();
    WriteFonts();
}

void CPlainGameTest::Launch(const std::string& tag, const std::string& tuning)
{
    // The tag here and in the name of the configuration file below have to be the same.
    WriteTestFile("KETL.mta.txt", "AppId=QXR " + tag +
                                      " help@example.com Plain Shapes\nPlatform=1\nResolutions=480\n"
                                      "Languages=EN windows-1252, DE windows-1252\nFeatures=80000000\nFlurryId=secret\n"
                                      "Logos=First, Second\n");
    WriteTestFile("Data/Res/Cfg/" + tag + ".cfg.txt",
                  "[QJ]\n" + tuning +
                      "\nLevels=1,0, 2,1, 3,2\nEnvs=2,3, 3,4\ndwM3Freq=2\ndwZones=0,1,0,0\n"
                      "bUseMask=1\ndwBonusHits=3\n" +
                      FontLines());
    StartEngine("-w=856 -h=480");
    SetFrameRate(20);
    // Seeded after the start, so random draws from here on do not depend on how many the start-up
    // made.
    SeedRand(1);
}

// `EnterLevel` leaves the dialogue and the how-to still to come, hence the last step.
void CPlainGameTest::LaunchIntoLevel(const std::string& tuning)
{
    Launch("QOVA", tuning);
    ReachMainMenu();
    EnterLevel();
    ReadEverything();
}

void CPlainGameTest::Restart()
{
    // Copied before the engine stops, so the new launch does not depend on what becomes of the old
    // environment. Tuning is not carried over: lines given to the first `Launch` are gone after a
    // restart, while files outside the two it rewrites stay as they are.
    const std::string tag = OSEnv.szTag.CStr();
    StopEngine();
    Launch(tag);
    ReachMainMenu();
}
