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

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

std::unique_ptr<CIniFile> pSpareIni;

namespace
{
/// Whether the reload that `OSEnv.bReload` holds pending is one that a new copy of the program has to finish.
bool bReloadRelaunches = false;

std::thread::id engineThread;
COwnProcess engineProcess;

/// An end that comes while the engine shuts down, from the thread that does it, comes from inside one of the steps:
/// an exit, or a display lost under a request. It goes on with the steps after that one, so that none runs twice and
/// what comes after is still saved. One on another thread waits for the shutdown to be through, and ends the process
/// should it never be, as when the thread that runs it waits for a display that has gone.
constexpr auto SHUTDOWN_PATIENCE = std::chrono::seconds(10);
std::mutex shutdownMutex;
std::condition_variable shutdownDone;
std::thread::id shutdownThread;   ///< None but while a shutdown is under way.
size_t iNextShutdownStep = 0;     ///< The first step that no call has begun.
bool bExitAwaitsShutdown = false; ///< An exit on another thread waits for the shutdown under way.

void AwaitShutdown(std::unique_lock<std::mutex>& lock)
{
    if (!shutdownDone.wait_for(lock, SHUTDOWN_PATIENCE, [] { return shutdownThread == std::thread::id(); }))
        std::_Exit(EXIT_FAILURE);
}

/// An exit that waited for the shutdown goes on to end the process, and the thread that shut the engine down goes no
/// further: it would be on its way to an exit of its own, and two exits at once would run the at-exit work at once.
[[noreturn]] void GiveWayToExit()
{
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

/// An exit from anywhere while the engine runs shuts it down first, as a quit does. The static lists and singletons
/// would otherwise be destroyed in the order of their units, with the engine's objects still in them: the font list,
/// for one, would close files that the file layer has freed already. Statics made later than this is registered are
/// gone by the time it runs. Another thread cannot take the engine down under the one that runs it, but one that is
/// taking it down already goes on with the shutdown, and any other waits for it. A copy of the process exits only when
/// something has failed in it, and its engine is the original's.
void ShutdownAtExit()
{
    engineProcess.ExitIfCopy();
    std::unique_lock lock(shutdownMutex);
    const std::thread::id self = std::this_thread::get_id();
    if (shutdownThread != std::thread::id() && shutdownThread != self)
    {
        bExitAwaitsShutdown = true;
        return AwaitShutdown(lock);
    }
    const bool bUnderWay = shutdownThread == self;
    lock.unlock();
    if (bUnderWay || self == engineThread)
        ShutdownEngine();
}

void RegisterShutdownAtExit()
{
    [[maybe_unused]] static const int iRegistered = std::atexit(ShutdownAtExit);
    engineThread = std::this_thread::get_id();
    engineProcess.Mark();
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

void ReleaseGame()
{
    // Cleared first, so that the game is never released twice.
    if (std::exchange(OSEnv.bGameInit, false))
        GameRelease();
}

/// The mirror of the start-up.
constexpr void (*SHUTDOWN_STEPS[])() = {
    ReleaseGame,       [] { pDebugMenu.reset(); }, UnloadScene,          ShutdownRenderer,   SaveAndFreeSettings,
    DestroySubsystems, [] { pXFile.reset(); },     [] { pLog.reset(); }, RemoveCrashHandler,
};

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
    std::unique_lock lock(shutdownMutex);
    const std::thread::id self = std::this_thread::get_id();
    if (shutdownThread != std::thread::id() && shutdownThread != self)
        return AwaitShutdown(lock);

    shutdownThread = self;
    while (OSEnv.bEngineInit && iNextShutdownStep < std::size(SHUTDOWN_STEPS))
    {
        const auto pfnStep = SHUTDOWN_STEPS[iNextShutdownStep++];
        lock.unlock();
        pfnStep();
        lock.lock();
    }
    const bool bEnded = std::exchange(OSEnv.bEngineInit, false);
    iNextShutdownStep = 0;
    lock.unlock();
    if (bEnded && IsRelaunchPending())
        StartProcess(GetExecutablePath());

    lock.lock();
    shutdownThread = std::thread::id();
    shutdownDone.notify_all();
    if (std::exchange(bExitAwaitsShutdown, false))
    {
        lock.unlock();
        GiveWayToExit();
    }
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
