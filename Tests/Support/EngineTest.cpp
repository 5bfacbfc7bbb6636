#include "Tests/Support/EngineTest.h"

#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Services/Display.h"
#include "Tests/Support/Fiber.h"

#include <cstdlib>

/// Hands control back to the test before each frame of a modal loop.
class CSteppedApp : public OSWrap
{
public:
    explicit CSteppedApp(CFiber& frameFiber) : fiber(frameFiber) {}

    bool StepFrame() override
    {
        if (OSEnv.bModal && fiber.IsInside())
            fiber.Suspend();
        bStepped = true;
        return OSWrap::StepFrame();
    }

    bool CloseView() override
    {
        // A new copy of the program would be a new run of the tests.
        const CScopedValue noRelaunch(OSEnv.bReload, false);
        return OSWrap::CloseView();
    }

    bool bStepped = false;

private:
    CFiber& fiber;
};

CEngineTest::CEngineTest() : pFiber(std::make_unique<CFiber>())
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("LC_ALL", "en_US.UTF-8", 1);
}

CEngineTest::~CEngineTest()
{
    StopEngine();
}

void CEngineTest::StartEngine(std::string_view options)
{
    if (std::exchange(bStartedBefore, true))
    {
        std::destroy_at(&OSEnv);
        std::construct_at(&OSEnv);
        AppInfo = {};
    }
    dwDefWidth = DEFAULT_WIDTH;
    dwDefHeight = DEFAULT_HEIGHT;
    dwWndClientWidth = dwWndClientHeight = 0;

    pApp = std::make_unique<CSteppedApp>(*pFiber);
    pApp->commandLine.Prepend("-f=0 -d=32 " + std::string(options));
    runLoop.emplace(*pApp);
    while (runLoop->GetPhase() < ERunPhase::Frames)
        runLoop->Step();
    ASSERT_EQ(runLoop->GetPhase(), ERunPhase::Frames) << pApp->state.exitMessage;
    SetFrameRate(60);
}

void CEngineTest::StopEngine()
{
    if (!pApp)
        return;
    OSEnv.bQuit = true;
    DiscardWindowMessages();
    if (pFiber->IsSuspended())
        pFiber->Resume();
    PostWindowMessage(WM_CLOSE);
    RunToEnd();
    runLoop.reset();
    pApp.reset();
}

bool CEngineTest::IsRunning() const
{
    return runLoop && runLoop->GetPhase() == ERunPhase::Frames;
}

void CEngineTest::SetFrameRate(uint32_t dwFramesPerSecond)
{
    pApp->state.dwRefreshRate = dwFramesPerSecond;
}

void CEngineTest::StepFrames(int iCount)
{
    for (int i = 0; i < iCount && IsRunning(); ++i)
    {
        if (pFiber->IsSuspended())
            pFiber->Resume();
        else
            pFiber->Start([this] { RunOneFrame(); });
    }
}

bool CEngineTest::StepUntil(const std::function<bool()>& condition, int iMaxFrames)
{
    for (int i = 0; i < iMaxFrames && !condition(); ++i)
        StepFrames();
    return condition();
}

void CEngineTest::BeginModal(std::function<void()> function)
{
    ASSERT_FALSE(pFiber->IsSuspended()) << "A modal loop is running already.";
    pFiber->Start(std::move(function));
}

void CEngineTest::Send(uint32_t dwMessage, uintptr_t wParam, intptr_t lParam)
{
    PostWindowMessage(dwMessage, wParam, lParam);
    StepFrames();
}

void CEngineTest::Tap(POINT pt)
{
    PressAt(pt);
    ReleaseAt(pt);
}

void CEngineTest::Drag(POINT ptFrom, POINT ptTo, int iSteps)
{
    PressAt(ptFrom);
    for (int i = 1; i <= iSteps; ++i)
        MoveTo({ptFrom.x + (ptTo.x - ptFrom.x) * i / iSteps, ptFrom.y + (ptTo.y - ptFrom.y) * i / iSteps});
    ReleaseAt(ptTo);
}

void CEngineTest::PressKey(uint32_t dwVirtualKey)
{
    PostKeyPress(dwVirtualKey);
    StepFrames();
    Send(WM_KEYUP, dwVirtualKey);
}

void CEngineTest::TypeText(std::u32string_view text)
{
    for (const char32_t character : text)
        Send(WM_CHAR, character);
}

void CEngineTest::RunOneFrame()
{
    pApp->bStepped = false;
    while (IsRunning() && !pApp->bStepped)
        runLoop->Step();
    if (!IsRunning())
        RunToEnd();
}

void CEngineTest::RunToEnd()
{
    while (runLoop->Step())
        continue;
}
