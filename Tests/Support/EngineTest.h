/// The whole engine, started through the shell on an offscreen context and run frame by frame on the driven clock.
#pragma once

#include "Common/App/OSWrap.h"
#include "Common/App/RunLoop.h"
#include "Common/Render/Images/ImageBuffer.h"
#include "Platform/Shell/Messages.h"
#include "Platform/Shell/VirtualKeys.h"
#include "Tests/Support/SandboxTest.h"

#include <functional>

class CFiber;
class CSteppedApp;

/// Frames run on a stack of their own, so a modal loop does not block the test: it is stepped like any other frames.
/// Positions are pixels of the window. The sandbox's "Data" holds the shaders, a default font and plain default
/// textures, and a frame that leaves a GL error fails the test.
class CEngineTest : public CSandboxTest
{
protected:
    CEngineTest();
    ~CEngineTest() override;

    /// Starts the engine. A fixture that needs files or options first overrides this and calls `StartEngine` itself.
    void SetUp() override { StartEngine(); }
    void TearDown() override { StopEngine(); }

    /// A window of 1136 x 640 in 32 bits, unless the options say otherwise. May follow `StopEngine`, as a new run.
    void StartEngine(std::string_view options = {});
    /// Ends any modal loop and shuts down in the ordinary way.
    void StopEngine();
    /// False once the program has quit.
    bool IsRunning() const;

    /// How far a presented frame advances the clock; 60 a second at the start.
    void SetFrameRate(uint32_t dwFramesPerSecond);
    /// Needs a window that shows: a hidden one steps no frames.
    void StepFrames(int iCount = 1);
    /// Turns of the run loop, each of which takes a message, steps a frame or, while the window is hidden, waits.
    void RunTurns(int iCount);
    /// Steps until the condition holds; false when it still does not after that many frames.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, int iMaxFrames = 2000);
    /// Calls a function that runs a modal loop or a movie, and returns when that begins. `StepFrames` goes on with it.
    void BeginModal(std::function<void()> function);

    /// Each of these posts a message and steps one frame.
    void Send(uint32_t dwMessage, uintptr_t wParam = 0, intptr_t lParam = 0);
    void PressAt(POINT pt) { Send(WM_LBUTTONDOWN, 0, PackPoint(pt)); }
    void MoveTo(POINT pt) { Send(WM_MOUSEMOVE, 0, PackPoint(pt)); }
    void ReleaseAt(POINT pt) { Send(WM_LBUTTONUP, 0, PackPoint(pt)); }
    void TurnWheel(int32_t iNotches) { Send(WM_MOUSEWHEEL, PackPoint({0, iNotches * WHEEL_NOTCH})); }

    /// Two frames; the second is the one that sees the release.
    void Tap(POINT pt);
    /// A frame for the press, one for each step, and one for the release.
    void Drag(POINT ptFrom, POINT ptTo, int iSteps = 8);
    /// A frame with the key down, then one with it up. Enter, Backspace and Escape also type their character.
    void PressKey(uint32_t dwVirtualKey);
    /// A frame for each character.
    void TypeText(std::u32string_view text);

    /// Of the frame presented last, counted from the top-left corner. Colours have red in the low byte, and are opaque.
    static uint32_t ReadPixel(POINT pt);
    static CImageBuffer ReadFrame();
    /// The box around the pixels of a colour, which is empty when there are none, and their number.
    static RECT BoundsOfColor(uint32_t dwColor, int iTolerance = 8);
    static size_t CountColor(uint32_t dwColor, int iTolerance = 8);

    CDrivenClock clock;

private:
    void RunOneFrame();
    void RunToEnd();

    std::unique_ptr<CFiber> pFiber;
    std::unique_ptr<CSteppedApp> pApp;
    std::optional<CRunLoop> runLoop;
    bool bStartedBefore = false;
};

/// Matches a colour whose red, green and blue are each this close. The default allows for a 16-bit render target.
testing::Matcher<uint32_t> IsColor(uint32_t dwExpected, int iTolerance = 8);

/// A PNG file of one colour.
void WriteSolidPng(const std::filesystem::path& path, uint32_t dwColor, POINT size = {4, 4});
