/// The state that more than one subsystem reads. Each field has one owner, which writes it on the main thread.
#pragma once

#include "Common/Core/Strings/Text.h"
#include "Platform/Shell/Messages.h"

#include <array>
#include <atomic>
#include <cstdint>

class CImageDialog;

/// Bits of `OSEnv.dwDIPSW`.
constexpr uint32_t DIPSW_MENU_HOOK = 0x00000001;      ///< Call the platform's hook as the menu or the map starts.
constexpr uint32_t DIPSW_MORE_GAMES = 0x00000002;     ///< Show the store buttons.
constexpr uint32_t DIPSW_BOOK = 0x00000004;           ///< Show the book button.
constexpr uint32_t DIPSW_PICTURE_LEVELS = 0x00001000; ///< Every level lists pictures.
constexpr uint32_t DIPSW_VIRTUAL_SCREEN = 0x00800000; ///< Draw at a fixed size, letter-boxed into the window.
constexpr uint32_t DIPSW_PLAIN_FILES = 0x20000000;    ///< Do not encipher the save file.
constexpr uint32_t DIPSW_DEBUG_MENU = 0x80000000;     ///< The debug menu can be opened.

/// Bits of `OSEnv.dwPlatform`.
constexpr uint32_t PLATFORM_COMMAND_FILE = 0x00000001; ///< Options are kept in the per-user folder.
constexpr uint32_t PLATFORM_DESKTOP = 0x00000011;      ///< Either bit: the "PC" texts and screens.
constexpr uint32_t PLATFORM_SWAPPED_BUTTONS = 0x03000010;
constexpr uint32_t PLATFORM_EMULATOR = 0x10000000;

/// Bit of `OSEnv.qwCaps`.
constexpr uint64_t SYSCAPS_MULTICORE = 0x8000;

/// The values of `OSEnv.dwState` that the engine sets or reads itself; the game names the others.
constexpr uint32_t GAME_STATE_PLAY = 17; ///< A level, or the interlude after it.
constexpr uint32_t GAME_STATE_FOCUS_LOST = 32;
constexpr uint32_t GAME_STATE_PAUSED = 33;
constexpr uint32_t GAME_STATE_RESUMING = 34;
constexpr uint32_t GAME_STATE_DEBUG_MENU = 36;

constexpr size_t FRAME_HISTORY = 15;
constexpr size_t PROFILE_SLOTS = 3;

using PFNFRAME = void (*)();
using PFNRESULT = void (*)(int32_t iResult);
using PFNTEXT = void (*)(std::string_view text);

struct tagSLOT
{
    CText<32> szName;
};

struct tagOSENV
{
    // Frame timing and statistics. Times are in microseconds.
    int64_t liFrameStart = 0;
    float fFI = 0; ///< The frame interval in reference frames, smoothed. Every animation scales its step by it.
    float fFPS = 0;
    uint64_t qwMainTimeLast = 0; ///< Spent in the previous frame's callbacks.
    uint64_t qwFlipTimeLast = 0; ///< Spent presenting the previous frame.
    std::array<uint64_t, 2> qwMisc{};
    uint64_t qwMainTime = 0;
    uint64_t qwFlipTime = 0;
    std::array<uint32_t, 3> dwMisc{};
    std::atomic<uint32_t> dwAllocs = 0; ///< Allocator calls in this frame, from any thread.
    uint32_t dwFICount = 0;
    std::array<float, FRAME_HISTORY> fFIHistory{};
    int64_t liFrequency = 0; ///< Of the performance counter.
    double dFrequency = 0;
    int64_t liFrameNow = 0;

    // System and platform.
    CText<8> szTag; ///< The product tag; its first four characters select the title.
    bool bEngineInit = false;
    uint32_t dwSDK = 0;
    bool bEmulator = false;
    uint32_t dwCPUCores = 0;
    uint64_t qwCaps = 0;
    uint32_t dwPlatform = 0;
    uint32_t dwDIPSW = 0;
    bool bPortrait = false;

    // Dialogs and message boxes.
    CImageDialog* pDialogTop = nullptr;
    bool bMsgBox = false;
    int32_t iMsgBoxResult = 0; ///< 1 for yes or OK, 0 for no, cancel or a plain OK box, -1 while open.
    uint32_t dwDialogChar = 0;
    MSG msg; ///< The message that the pump took last.

    // Screen.
    bool bFullscreen = false;    ///< Full screen is asked for.
    bool bFullscreenWnd = false; ///< The window covers the monitor now.
    uint32_t dwWidth = 0;        ///< Of the window, or of the virtual screen while that is entered.
    uint32_t dwHeight = 0;
    uint32_t dwBPP = 0;
    float fAspect = 0;
    bool bAnisotropy = false;
    uint32_t dwAnisotropy = 0;
    uint32_t dwRTFormat = 0;
    uint32_t dwRTXSize = 0; ///< Of the main render targets; 0 means the screen's.
    uint32_t dwRTYSize = 0;
    uint32_t dwShadowRTXSize = 0;
    uint32_t dwShadowRTYSize = 0;
    uint32_t dwFrames = 0;

    // Language.
    uint32_t dwLang = 0;
    CText<16> szReqLang;
    CText<16> szLang;
    CText<16> szEncoding;

    // Game state and progress.
    bool bScreenChosen = false;
    bool bGameInit = false;
    uint32_t dwState = 0;
    uint32_t dwNextState = 0;  ///< Entered when the fade-out ends.
    uint32_t dwPrevState = 0;  ///< Seen by the previous frame.
    uint32_t dwMenuState = 0;  ///< Under the debug menu.
    uint32_t dwPauseState = 0; ///< To return to after a pause.
    uint32_t dwStateTicks = 0; ///< When the state began.
    uint32_t dwMapPick = 0;
    uint32_t dwLvlCount = 0;
    uint32_t dwLvlNo = 0;
    uint32_t dwLvlMax = 0;
    uint32_t dwScore = 0;
    uint32_t dwHints = 0;
    uint32_t dwTutorial = 0;
    uint32_t dwTutorialExt = 0;
    uint32_t dwSlot = 0;
    CText<2> szSlot; ///< The active slot's section in the save file.
    std::array<tagSLOT, PROFILE_SLOTS> Slots;

    // Callbacks.
    PFNFRAME pfnUpdate = nullptr;
    PFNFRAME pfnUpdateSaved = nullptr;
    PFNFRAME pfnRender = nullptr;
    PFNFRAME pfnRenderSaved = nullptr;
    PFNFRAME pfnDebugMenu = nullptr;
    PFNRESULT pfnMsgBox = nullptr;
    PFNTEXT pfnNotice = nullptr;
    PFNFRAME pfnOverlay = nullptr;
    PFNTEXT pfnText = nullptr;

    // Debug display.
    uint32_t dwShowInfo = 0;
    uint32_t dwShowTex = 0;
    bool bSync = false; ///< Hold the frame rate at 30.
    bool bDebugMenu = false;

    // Keys and text entry. A key's word is 1 from its press until somebody handles it.
    uint32_t dwKeyBack = 0;
    uint32_t dwKeySelect = 0;
    bool bToggleFullscreen = false;
    uint32_t dwBackTicks = 0;
    bool bTextInput = false;
    uint32_t dwTextLen = 0;

    // Pause, modal loops and quitting.
    bool bPaused = false;
    bool bReload = false; ///< The screens are to be laid out anew (`RequestReload`).
    bool bModal = false;
    bool bQuit = false;
    bool bBackKey = false; ///< The engine, not the game, handles the Back key.
    bool bDebug = false;
};

extern tagOSENV OSEnv;

inline bool HasDipSwitch(uint32_t dwSwitch)
{
    return (OSEnv.dwDIPSW & dwSwitch) != 0;
}

inline bool IsDesktopPlatform()
{
    return (OSEnv.dwPlatform & PLATFORM_DESKTOP) != 0;
}
