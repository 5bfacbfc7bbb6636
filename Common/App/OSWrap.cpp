/*
 * Joins the shell to the engine: the shell calls one object to start, step and close the program,
 * and that object passes options, screen size, keys and pointer on through `OSEnv`. `StartApp` has
 * to settle the options and the screen before a window is made. After that each `StepFrame` polls
 * the input and then runs the engine's frame, so a frame sees the newest input.
 */
#include "Common/App/OSWrap.h"

#include "Common/App/Engine.h"
#include "Common/App/Hooks.h"
#include "Common/App/MainWindow.h"
#include "Common/Core/Config/Language.h"
#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Input/Input.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Core/Services/Display.h"
#include "Common/Core/Strings/Scanner.h"
#include "Common/Render/Device/VirtualScreen.h"
#include "Platform/Shell/Desktop.h"
#include "Platform/System/Debug.h"
#include "Platform/System/Disk.h"

OSWrap* pOSWrap = nullptr;

namespace
{
constexpr uint32_t DESKTOP_SDK_LEVEL = 9;

// Leaves the target alone when the text is no number or the number is too small: `-w 0` keeps the
// old width, while `-s 0` is accepted. The value is read as signed, so a negative one cannot turn
// into a huge unsigned size.
void ReadAtLeast(int32_t iLeast, CScanner& value, uint32_t& dwTarget)
{
    if (int32_t iValue = 0; value.Read(iValue) && iValue >= iLeast)
        dwTarget = iValue;
}

struct tagENGINEOPTION
{
    std::string_view name;
    std::string_view value;
    std::string_view help;
    void (*pfnRead)(CScanner value);
};

// Serves both the parser and the help text. The reader of `-s` goes through `pOSWrap`, so the
// options can be read only while the object exists.
constexpr tagENGINEOPTION ENGINE_OPTIONS[] = {
    {"-f", "0|1", "a window, or full screen", [](CScanner value) { value.Read(OSEnv.bFullscreen); }},
    {"-w", "PIXELS", "the window's width (default 1136)", [](CScanner value) { ReadAtLeast(1, value, dwDefWidth); }},
    {"-h", "PIXELS", "the window's height (default 640)", [](CScanner value) { ReadAtLeast(1, value, dwDefHeight); }},
    {"-d", "BITS", "colour bits (default 16)", [](CScanner value) { value.Read(dwDefBPP); }},
    {"-s", "N", "refreshes of the monitor for each frame (default 1); 0 runs unpaced",
     [](CScanner value) { ReadAtLeast(0, value, pOSWrap->prefs.dwSwapInterval); }},
    {"-dipsw", "HEX", "DIP switches; 80000000 lets Tab open the debug menu",
     [](CScanner value) { value.ReadHex(OSEnv.dwDIPSW); }},
};

// Options are applied in the order of the list, so the last readable value of a repeated option
// stands. One without a value is passed over.
void ReadEngineOptions(const CCommandLine& commandLine)
{
    for (const tagOPTION& option : commandLine.GetOptions())
        for (const tagENGINEOPTION& known : ENGINE_OPTIONS)
            if (option.value && option.Is(known.name))
                known.pfnRead(CScanner(*option.value));
}

void TakeDefaultScreen()
{
    OSEnv.dwWidth = dwDefWidth;
    OSEnv.dwHeight = dwDefHeight;
    OSEnv.dwBPP = dwDefBPP;
}

void ChooseScreen(tagWINDOWSETUP& window)
{
    TakeDefaultScreen();
    window.bFullscreen = UpdateDisplaySize();
    OnSelectResolution(dwDefWidth, dwDefHeight, static_cast<float>(dwDefWidth) / dwDefHeight);
    // `OnSelectResolution` lets the game rewrite the default size, so a window takes the defaults
    // a second time. Full screen keeps the size that `OSEnv` already holds.
    if (!OSEnv.bFullscreen)
    {
        UpdateWindowFrameSize();
        TakeDefaultScreen();
    }

    window.dwWidth = OSEnv.dwWidth;
    window.dwHeight = OSEnv.dwHeight;
    window.dwColorBits = OSEnv.dwBPP;
    OnWindowResize(OSEnv.dwWidth, OSEnv.dwHeight);
}

/// The margin keeps a pixel from falling into its neighbour on the way through a fraction.
int32_t ToPixel(float fFraction, uint32_t dwSize)
{
    constexpr float MARGIN = 1.0f / 256;
    // A position divided by the size and multiplied back can land just short: 2.9999998 for pixel
    // 3 would truncate to 2, but with 1/256 added it gives 3. The margin takes the fraction's
    // sign, so that -0.9999999, left of the window, becomes -1 and not 0.
    return TruncToInt(fFraction * dwSize + std::copysign(MARGIN, fFraction));
}
} // namespace

OSWrap::OSWrap()
{
    pOSWrap = this;
}

OSWrap::~OSWrap()
{
    pOSWrap = nullptr;
}

bool OSWrap::StartApp()
{
    prefs.window.title = AppInfo.szCode.View();
    prefs.bAppPresents = true;

    // Must come before the options are read, and before `SetPlatformInfo`, which builds the base
    // folder from the `AppInfo` that the game fills in here.
    if (const std::optional<std::string_view> line = ReadCmdFile())
        commandLine.Prepend(*line);
    ReadEngineOptions(commandLine);

    SetPlatformInfo({.dwSDK = DESKTOP_SDK_LEVEL, .bEmulator = true, .language = GetUserLanguage()});
    // Set before `ChooseScreen`, in which the game may replace it.
    OSEnv.dwPlatform = PLATFORM_EMULATOR;
    ChooseScreen(prefs.window);
    prefs.window.iconPath = FindOnDisk(JoinPath(AppInfo.szAssets, "Icon.png")).value_or("");
    return true;
}

bool OSWrap::InitView()
{
    prefs.bPrintInfo = true;
    PrintGraphicsInfo();
    WriteDebugOutput("\r\n");
    // The result is true even if the engine did not start. `OSEnv.bQuit` then makes the first
    // `StepFrame` return false, and the run loop goes on to `CloseView`.
    InitEngine();
    return true;
}

bool OSWrap::CloseView()
{
    ShutdownEngine();
    return true;
}

bool OSWrap::StepFrame()
{
    if (!OSEnv.bQuit)
    {
        // A modal loop steps frames from inside the virtual screen, but the pointer is sampled in window pixels.
        LeaveVirtualScreen();
        PollInput();
        RunFrame();
    }
    // Tested again because the poll or the frame itself may have asked to quit.
    return !OSEnv.bQuit;
}

void OSWrap::PollInput()
{
    // The queue is emptied first, since `WndProc` sets the pending key, the buttons and the
    // pointer that are read below.
    while (TakeWindowMessage(OSEnv.msg))
        WndProc(*this, OSEnv.msg);

    if (TakeKey(EShellKey::Back))
        OSEnv.dwKeyBack = 1;
    if (TakeKey(EShellKey::Select))
        OSEnv.dwKeySelect = 1;
    if (TakeKey(EShellKey::Fullscreen))
        OSEnv.bToggleFullscreen = true;

    // The pointer is kept as a fraction of the client area: 0.5 at a width of 1136 is pixel 568.
    // Both buttons are reported at the same point.
    const int32_t x = ToPixel(state.fPointerX, OSEnv.dwWidth);
    const int32_t y = ToPixel(state.fPointerY, OSEnv.dwHeight);
    SetPointerState({(state.dwButtons & SHELL_BUTTON_LEFT) != 0, x, y},
                    {(state.dwButtons & SHELL_BUTTON_RIGHT) != 0, x, y});
    OnPointerSampled();
}

std::string OSWrap::DescribeEngineOptions()
{
    std::string text;
    for (const tagENGINEOPTION& option : ENGINE_OPTIONS)
        text += DescribeOption(option.name, option.value, option.help);
    return text;
}

std::unique_ptr<OSWrap> CreateOSWrap()
{
    // Gives null when memory runs out, which `RunProgram` tests for.
    return std::unique_ptr<OSWrap>(new (std::nothrow) OSWrap);
}

void SetPlatformInfo(const tagPLATFORMINFO& info)
{
    OSEnv.dwSDK = info.dwSDK;
    OSEnv.bEmulator = info.bEmulator;
    SetLanguage(info.language);
    szPackagePath = info.packagePath;
    szBaseDir.Format("%s/%s/", AppInfo.szMaker.CStr(), AppInfo.szCode.CStr());
    szLocalDir = info.localDir;
    OSEnv.bBackKey = true;
}

void OnSelectResolution(int32_t iWidth, int32_t iHeight, float fAspect)
{
    ChooseResolution(iWidth, iHeight, fAspect);
}
