/// Start-up and shutdown, each the mirror of the other.
#include "Common/App/Engine.h"

#include "Common/App/CrashHandler.h"
#include "Common/App/Hooks.h"
#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Config/Language.h"
#include "Common/Core/Config/UserConfig.h"
#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Files/XFile.h"
#include "Common/Core/Input/Input.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Maths/Matrix.h"
#include "Common/Core/Maths/Random.h"
#include "Common/Core/Media/WMFile.h"
#include "Common/Core/Services/Modal.h"
#include "Common/Core/Sound/SoundManager.h"
#include "Common/Interface/DebugMenu/DebugMenu.h"
#include "Common/Render/Camera/Camera.h"
#include "Common/Render/Renderer.h"
#include "Common/Scene/Collision/CollisionWorld.h"
#include "Common/Scene/SceneSettings.h"
#include "Common/Scene/Sequencer/Sequencer.h"
#include "Common/Scene/Sky/Sky.h"
#include "Common/Scene/Terrain/Terrain.h"
#include "Platform/Shell/Shell.h"
#include "Platform/System/Clock.h"
#include "Platform/System/Process.h"

#include <cstdlib>
#include <thread>

std::unique_ptr<CIniFile> pSpareIni;

namespace
{
/// Whether the reload that `OSEnv.bReload` holds pending is one that a new copy of the program has to finish.
bool bReloadRelaunches = false;

std::thread::id engineThread;

/// An exit from anywhere while the engine runs shuts it down first, as a quit does. The static lists and singletons
/// would otherwise be destroyed in the order of their units, with the engine's objects still in them: the font list,
/// for one, would close files that the file layer has freed already. Statics made later than this is registered are
/// gone by the time it runs. Another thread cannot take the engine down under the one that runs it.
void ShutdownAtExit()
{
    if (std::this_thread::get_id() == engineThread)
        ShutdownEngine();
}

void RegisterShutdownAtExit()
{
    [[maybe_unused]] static const int iRegistered = std::atexit(ShutdownAtExit);
    engineThread = std::this_thread::get_id();
}

#ifdef NDEBUG
constexpr const char* BUILD_KIND = "Release Build";
#else
constexpr const char* BUILD_KIND = "Debug Build";
#endif

void StartLog()
{
    BuildLocalDir();
    CreateDirectoryChain(szLocalDir);
    szLogPath = LocalFilePath(".log.txt");
    pLog = std::make_unique<CLog>(szLogPath, LOG_STARTUP);

    Log(LOG_STARTUP, "KETL built on %s %s", __DATE__, __TIME__);
    Log(LOG_STARTUP, "%s", BUILD_KIND);
    Log(LOG_STARTUP, "%s", GetProcessorName());
    Log(LOG_STARTUP, "SDK: %d, %s, %s", OSEnv.dwSDK, OSEnv.bEmulator ? "Emulator" : "Device", OSEnv.szReqLang.CStr());
    Log(LOG_STARTUP, "%d CPU core(s)", OSEnv.dwCPUCores);
    Log(LOG_STARTUP, "Platform: Mobile Emulator");
    Log(LOG_STARTUP, "DIP switch is 0x%08x", OSEnv.dwDIPSW);
    Log(LOG_STARTUP, "Local dir is %s", szLocalDir.CStr());
}

void StartFileLayer()
{
    szDataZipPath = JoinPath(AppInfo.szAssets, "Data.zip");
    pXFile = std::make_unique<CXFile>(szPackagePath, szDataZipPath);
    pXFile->SetBaseDir(szBaseDir);
}

void CreateSubsystems()
{
    pTimer = std::make_unique<CTimer>();
    pTimer->Resume();
    pInput = std::make_unique<CInput>();
    pSound = std::make_unique<CSoundManager>();
    for (uint32_t dwChannel = 0; dwChannel < pMusic.size(); ++dwChannel)
        pMusic[dwChannel] = std::make_unique<CWMFile>(dwChannel);
    pCameraMgr = std::make_unique<CCameraMgr>();
    pSequencer = std::make_unique<CSequencer>();
    pCDWorld = std::make_unique<CCDWorld>();
    pSky = std::make_unique<CSky>();
    pTerrain = std::make_unique<CTerrain>();
}

/// The scene holds textures and buffers, which must go before the renderer does.
void UnloadScene()
{
    pTerrain->Unload();
    pSky->Unload();
    pSequencer->Reset(true);
}

void DestroySubsystems()
{
    pTerrain.reset();
    pSky.reset();
    pCDWorld.reset();
    pSequencer.reset();
    pCameraMgr.reset();
    pVideo.reset(); // The program may quit from inside a movie, whose threads must end before the process does.
    for (std::unique_ptr<CWMFile>& pPlayer : pMusic)
        pPlayer.reset();
    pSound.reset();
    pInput.reset();
    pTimer.reset();
}

void LoadSettings()
{
    szCfgPath = LocalFilePath(".cfg.txt");
    pConfig = std::make_unique<CIniFile>(szCfgPath);
    LoadUserConfig();
    LoadTexts();
    pSpareIni = std::make_unique<CIniFile>();
    pSceneIni = std::make_unique<CIniFile>();
}

void SaveAndFreeSettings()
{
    pSceneIni.reset();
    pSpareIni.reset();
    pTexts.reset();
    SaveUserConfig();
    pConfig.reset();
}

void StartGame()
{
    OSEnv.bGameInit = GameInit();
    ResetFrameTimer();
    GetMainWindow()->ShowArrowCursor();
}

void GiveUp()
{
    Log(LOG_NORMAL, "Critical error during initialization, quitting...");
    ShowError("Critical error during initialization, application has to quit!", true);
}
} // namespace

void InitEngine()
{
    if (OSEnv.bEngineInit)
        return;

    InstallCrashHandler();
    OSEnv.bEngineInit = true;
    OSEnv.dwCPUCores = GetCpuCoreCount();
    OSEnv.qwCaps = OSEnv.dwCPUCores > 1 ? SYSCAPS_MULTICORE : 0;
    StartLog();
    StartFileLayer();
    ResetGlobalMatrices();
    SeedRand(static_cast<uint32_t>(GetCalendarTime()));
    CreateSubsystems();

    InitRendererDefaults();
    GamePreInit();
    OSEnv.pfnUpdate = GameUpdate;
    OSEnv.pfnRender = GameRender;
    LoadSettings();

    if (InitRenderer())
        StartGame();
    else
        GiveUp();
    // Last, so that what the start-up made on first use outlives the shutdown.
    RegisterShutdownAtExit();
}

void ShutdownEngine()
{
    if (!OSEnv.bEngineInit)
        return;

    // Cleared first, so that an exit from inside the release does not release the game again.
    if (std::exchange(OSEnv.bGameInit, false))
        GameRelease();
    pDebugMenu.reset();
    UnloadScene();
    ShutdownRenderer();
    SaveAndFreeSettings();
    DestroySubsystems();
    pXFile.reset();
    pLog.reset();
    RemoveCrashHandler();
    OSEnv.bEngineInit = false;

    if (IsRelaunchPending())
        StartProcess(GetExecutablePath());
}

void RequestReload(bool bRelaunch)
{
    bReloadRelaunches = bRelaunch || IsRelaunchPending();
    OSEnv.bReload = true;
}

bool IsRelaunchPending()
{
    return OSEnv.bReload && bReloadRelaunches;
}
