/// The engine's hooks into the game: who it is, at what size it draws, and the life of all that it owns.
#include "Common/App/Engine.h"
#include "Common/App/Hooks.h"
#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/XFile.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Services/Display.h"
#include "Common/Interface/Particles/EmitterManager.h"
#include "Common/Render/Device/Fog.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Device/VirtualScreen.h"
#include "Common/Render/Lighting/Lights.h"
#include "Common/Render/Text/FontDefaults.h"
#include "Game/Cheats.h"
#include "Game/Map/Map2D.h"
#include "Game/Match3/Match3.h"
#include "Game/Menu/DialogMenus.h"
#include "Game/Menu/HowTo.h"
#include "Game/Profile/ProfileDialog.h"
#include "Game/Profile/Progress.h"
#include "Game/Setup/Product.h"
#include "Game/Setup/Resolution.h"
#include "Game/Setup/Tuning.h"
#include "Game/States/LevelStates.h"
#include "Game/States/SplashStates.h"
#include "Game/Story/Credits.h"
#include "Game/Story/Dialog.h"

namespace
{
constexpr std::string_view COMMAND_FILE_SUFFIX = ".cmd.txt";
constexpr float REFERENCE_FPS = 60;
constexpr uint32_t FONT_ATLAS_SIDE = 512;
constexpr uint32_t FONT_POOL_SIZE = 0x200000;
/// Bits of `OSEnv.dwPlatform`: these devices keep their post effects however many cores they have.
constexpr uint32_t PLATFORM_POST_EFFECTS = 0x300000;

// ReadCmdFile returns a view of this text, so it has to outlive the call.
CText<1024> szCmdLine;

CText<16> FullscreenOption(bool bFullscreen)
{
    // The bool prints as a digit, so fullscreen gives "-f=1" and a line end.
    return CText<16>::Formatted("-f=%d\r\n", bFullscreen);
}

bool FitVirtualScreen()
{
    ConfigureVirtualScreen();
    return SetVirtualWindowSize(dwDefWidth, dwDefHeight);
}

void CreateScreens()
{
    pMatch3 = std::make_unique<CMatch3>();
    pMenu2D = std::make_unique<CMenu2D>();
    pMap2D = std::make_unique<CMap2D>();
    pHowTo = std::make_unique<CHowTo>();
    pDialog = std::make_unique<CDialog>();
    pCredits = std::make_unique<CCredits>();
    pCredits->LoadConfig();
    pCredits->LoadLines();
}

/// The program may quit in any state, even from inside a dialog.
void DeleteScreens()
{
    // The dialogs and the HUD go before the screens, which are then deleted in the reverse of the
    // order in which CreateScreens makes them.
    DeleteImageDialog(pProfileDlg);
    DeleteImageDialog(pMainMenuDlg);
    ReleaseSplashScreen();
    // Still needs pLevel2D and pEmitterManager, so GameRelease may reset those two only after this
    // function.
    ReleaseHud(*pLevel2D);
    pCredits.reset();
    pDialog.reset();
    pHowTo.reset();
    pMap2D.reset();
    pMenu2D.reset();
    pMatch3.reset();
}
} // namespace

std::optional<std::string_view> ReadCmdFile()
{
    ReadAppId();
    // A platform without a command file gets no value at all, which the caller can tell apart from
    // an empty line.
    if (!(OSEnv.dwPlatform & PLATFORM_COMMAND_FILE))
        return std::nullopt;
    BuildLocalDir();

    const auto text = ReadDiskFile(LocalFilePath(COMMAND_FILE_SUFFIX));
    // Only the first line counts. Where there is no line break, find returns npos and substr takes
    // the whole text. Without a file the option for fullscreen stands in.
    szCmdLine = text ? std::string_view(*text).substr(0, text->find('\n')) : FullscreenOption(true).View();
    return szCmdLine;
}

void ChooseResolution(int32_t iWidth, int32_t iHeight, float fAspect)
{
    // The choice holds until OnScreenResize clears the flag.
    if (OSEnv.bScreenChosen)
        return;
    ReadAppId();
    // The scene is chosen only before the engine is up. A later resize keeps that scene and just
    // fits it to the new window.
    if (!OSEnv.bEngineInit)
        ChooseScene(iHeight);
    FitSceneToWindow(iWidth, iHeight, fAspect);
    OSEnv.bScreenChosen = true;
}

bool OnScreenResize(int32_t iWidth, int32_t iHeight, float fAspect)
{
    // Too early to fit anything; GameInit fits the virtual screen itself.
    if (!OSEnv.bEngineInit)
        return false;
    // Without this, ChooseResolution would return at once and keep the fit for the old window.
    OSEnv.bScreenChosen = false;
    ChooseResolution(iWidth, iHeight, fAspect);
    return FitVirtualScreen();
}

void ToggleFullscreen()
{
    if (!OSEnv.bEngineInit || !IsDesktopPlatform())
        return;
    OSEnv.bFullscreen = !OSEnv.bFullscreen;
    // A file that cannot be written leaves the next start as it was; this run switches all the same.
    if (const CPath szPath = LocalFilePath(COMMAND_FILE_SUFFIX);
        !CXFile::WriteBuffer(szPath, AsBytes(FullscreenOption(OSEnv.bFullscreen))))
        LogSaveFailure(szPath);
    UpdateDisplaySize();
    ApplyWindowStyle();
    // The command file is read at the next start; this run goes on in the new mode.
    RequestReload(false);
}

bool GamePreInit()
{
    pXFile->SetBaseDir(CPath::Formatted("%s/Droid/assets/", OSEnv.szTag.CStr()));
    fRefFPS = REFERENCE_FPS;

    const bool bMulticore = (OSEnv.qwCaps & SYSCAPS_MULTICORE) != 0;
    // Away from the desktop bSync is on only for devices without the multicore bit; on the desktop
    // it stays as it was.
    if (!IsDesktopPlatform())
        OSEnv.bSync = !bMulticore;
    // The mask has two bits, and either one is enough to keep the effects.
    if (bMulticore && !(OSEnv.dwPlatform & PLATFORM_POST_EFFECTS))
        rsCurrent.bNoPostFX = true;
    rsCurrent.fFade = 0;
    rsCurrent.bLighting = false;
    bFog = false;

    SetFontDefaults({.dwAtlasWidth = FONT_ATLAS_SIDE, .dwAtlasHeight = FONT_ATLAS_SIDE, .dwPoolSize = FONT_POOL_SIZE});
    // The hook is set before GameInit creates the level, which is why AddCheatItems tests for one.
    OSEnv.pfnDebugMenu = AddCheatItems;
    SetWindowTitle(AppInfo.szTitle);
    return true;
}

bool GameInit()
{
    Log(LOG_DUMP, "%s built on %s %s", OSEnv.szTag.CStr(), __DATE__, __TIME__);
    Log(LOG_NORMAL, "Game scene: %ux%u", dwSceneWidth, dwSceneHeight);
    FitVirtualScreen();
    Log(LOG_NORMAL, "Menu scene: %ux%u", dwMenuWidth, dwMenuHeight);
    ReadFeatures();
    // The language row starts at the language in use, so its first step goes to a neighbour in the
    // table.
    dwCheatLang = OSEnv.dwLang;
    LoadProfiles();

    PushLighting(false);
    bJpegAlpha = true;
    pEmitterManager = std::make_unique<CEmitterManager>();
    // Has to exist before the level type is stored in it below.
    pLevel2D = std::make_unique<CLevel2D>();
    LoadGameTuning();
    pLevel2D->dwType = LoadLevelType();
    BuildLevelTable();
    CreateScreens();
    LoadSettings();
    return true;
}

void GameRelease()
{
    // Runs first, while the level, the screens and the tuning are all still there.
    EndLevelWithProgram();
    // Reads the type from pLevel2D and so must come before its reset.
    SaveEverything(pLevel2D->dwType);
    DeleteScreens();
    // Saving has to come before the tuning is freed on the next line.
    SaveGameTuning();
    FreeGameTuning();
    pLevel2D.reset();
    pEmitterManager.reset();
    pSaveIni.reset();
}
