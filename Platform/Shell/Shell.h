/// The application shell: options, window, context and frame pacing, under an application object that derives from it.
#pragma once

#include "Platform/Shell/CommandLine.h"
#include "Platform/Shell/Screenshot.h"
#include "Platform/Shell/Window.h"

#include <chrono>

enum class EShellKey
{
    None = 0,
    Back = 1,
    Select = 2,
    Fullscreen = 3,
    Screenshot = 18
};

/// Bits of `tagSHELLSTATE::dwButtons`.
constexpr uint32_t SHELL_BUTTON_LEFT = 1;
constexpr uint32_t SHELL_BUTTON_RIGHT = 2;
constexpr uint32_t SHELL_BUTTON_MIDDLE = 4;

/// The mouse buttons that are down at this moment, in those bits, wherever the pointer is. A press may be handled long
/// after its button went up again.
uint32_t GetHeldButtons();

struct tagFRAMERANGE
{
    uint32_t dwFirst = 0;
    uint32_t dwLast = 0;
};

/// What the application and the options ask of the shell.
struct tagSHELLPREFS
{
    tagWINDOWSETUP window; ///< Its title is the application's name.
    uint32_t dwSwapInterval = 1;
    bool bAppPresents = false; ///< The application calls `Present` at the end of its frames.
    bool bPrintInfo = false;
    bool bPrintFPS = false;
    std::optional<uint32_t> dwQuitAfterFrames;
    std::optional<float> fQuitAfterSeconds;
    std::optional<tagFRAMERANGE> screenshots;
    uint32_t dwRestarts = 0; ///< How often a view that ends without an exit request is started again.
};

/// What the window procedure and the run loop keep.
struct tagSHELLSTATE
{
    POINT ptWindow;      ///< Where the client area's corner lay when the window was made.
    float fPointerX = 0; ///< From 0 to 1 across the client area.
    float fPointerY = 0;
    uint32_t dwButtons = 0;
    bool bPointerInside = false;
    bool bFocus = false;
    bool bHidden = false;                   ///< Minimised or hidden: nobody would see a frame.
    float fWheel = 0;                       ///< The last movement, in notches.
    EShellKey pendingKey = EShellKey::None; ///< A new key replaces one that nobody has taken.
    uint32_t dwRefreshRate = 60;            ///< Frames are paced by it where the driver does not wait for the monitor.
    uint32_t dwFrame = 0;
    bool bExit = false;
    int iExitCode = 0;
    std::string exitMessage;
};

/// There is one at a time.
class PVRShell : CPinned
{
public:
    PVRShell();
    virtual ~PVRShell();

    virtual bool StartApp() = 0;
    virtual bool EndApp() = 0;
    /// Called once the window and the context exist.
    virtual bool InitView() = 0;
    virtual bool CloseView() = 0;
    /// False ends the view.
    virtual bool StepFrame() = 0;

    /// Puts the options of "PVRShellCL.txt" first, from the executable's folder or else the one it was started from.
    void LoadOptionFile();
    /// Moves the shell's own options into the preferences.
    void ApplyOptions();
    /// One line for each of the shell's own options.
    static std::string DescribeOptions();

    bool OpenWindow();
    bool CreateContext();
    void PrintGraphicsInfo() const;
    /// Closes the view and ends the application and the process, as a close would, for when the run loop cannot be
    /// returned to. Nothing more goes to the window system. Off the main thread, which may still be inside a library,
    /// the process ends without the handlers and destructors that an exit runs.
    [[noreturn]] void EndInPlace(bool bOnMainThread);
    /// Records a failure: the program will end with this message and a non-zero status.
    void Fail(std::string_view message = {});
    /// Prints the exit message, if there is one.
    void Exit();

    /// True once for each press.
    bool TakeKey(EShellKey key);
    /// Shows the finished frame, and keeps the swap interval.
    void Present();
    /// Starts the time limit, the first time it is called.
    void BeginFrames();
    /// After every frame step, a modal loop's too: the frame-rate print, the screenshots and the frame count.
    void CountFrame();
    /// Whether the window was closed, or the frame limit or the time limit is reached.
    bool IsViewOver() const;
    /// While the window is hidden, waits a moment for a message in place of a frame, never past the time limit. False
    /// when a frame is due: the window shows, or a message waits for the pointer to be read.
    bool RestWhileHidden();

    CWindowSystem windowSystem;
    CCommandLine commandLine;
    tagSHELLPREFS prefs;
    tagSHELLSTATE state;
    std::unique_ptr<CWindow> pWindow;

private:
    void KeepSwapInterval();
    void PrintFrameRate();
    void SaveScreenshot();

    std::string writeFolder; ///< The folder that the program was started from.
    std::optional<std::chrono::nanoseconds> startTime;
    std::chrono::nanoseconds presentTime{};
    std::chrono::nanoseconds rateTime{};
    uint32_t dwRateFrames = 0;
    std::optional<CScreenshot> lastFrame; ///< Read before presenting, which leaves the buffer undefined.
};

/// The running application; null outside its life.
PVRShell* GetAppInstance();
/// Null while there is none.
CWindow* GetMainWindow();
