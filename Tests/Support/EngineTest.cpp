/*
 * Runs the engine under a test's control, a frame at a time, with offscreen video and no audible
 * sound. Frames run inside a fiber, which the app subclass suspends before each modal frame or
 * movie poll; the next step resumes it there. Input is posted as window messages and handled by
 * stepping frames, so the engine must have been started first. Frames are read back as images and
 * searched for colours, with a tolerance and without regard to alpha.
 */
#include "Tests/Support/EngineTest.h"

#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Color.h"
#include "Common/Core/Maths/Rect.h"
#include "Common/Core/Media/WMFile.h"
#include "Common/Core/Services/Display.h"
#include "Common/Render/Device/GL.h"
#include "Common/Render/Frame/Screenshot.h"
#include "Common/Render/Text/FontDefaults.h"
#include "Tests/Support/Fiber.h"
#include "Tests/Support/ImageFiles.h"
#include "Tools/Baker/ShaderSource.h"

#include <bit>
#include <cstdlib>

namespace
{
constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/lato/Lato-Regular.ttf";

// Red is the lowest byte: 0xff0000ff gives ff, 00, 00, ff.
CBytes ChannelsOf(uint32_t dwColor)
{
    return {static_cast<uint8_t>(dwColor), static_cast<uint8_t>(dwColor >> 8), static_cast<uint8_t>(dwColor >> 16),
            AlphaOf(dwColor)};
}

// The last channel, alpha, is not compared. The lambda takes ints so that a difference of two
// bytes can be negative.
MATCHER_P2(IsColorWithin, dwExpected, iTolerance, CText<32>::Formatted("is about 0x%08x", dwExpected).CStr())
{
    *result_listener << CText<32>::Formatted("which is 0x%08x", arg).CStr();
    const CBytes actual = ChannelsOf(arg);
    const CBytes expected = ChannelsOf(dwExpected);
    return std::equal(actual.begin(), actual.end() - 1, expected.begin(),
                      [&](int a, int b) { return std::abs(a - b) <= iTolerance; });
}

std::vector<POINT> FindColor(const CImageBuffer& image, uint32_t dwColor, int iTolerance)
{
    const auto wanted = std::bit_cast<std::array<uint8_t, 4>>(dwColor);
    const auto isClose = [iTolerance](int a, int b) { return std::abs(a - b) <= iTolerance; };
    std::vector<POINT> found;
    for (POINT pt; pt.y < static_cast<int32_t>(image.dwHeight); ++pt.y)
    {
        for (pt.x = 0; pt.x < static_cast<int32_t>(image.dwWidth); ++pt.x)
        {
            if (std::equal(wanted.begin(), wanted.end() - 1, image.GetPixel(pt.x, pt.y).begin(), isClose))
                found.push_back(pt);
        }
    }
    return found;
}

// The paths are relative to the working folder, which must not hold the font yet, as the copy
// throws when its target exists. A shader that cannot be assembled becomes an empty file.
void InstallRendererData()
{
    std::filesystem::create_directories("Data/Res/Fnt");
    std::filesystem::copy(DEFAULT_FONT, "Data/Res/Fnt/Mini.ttf");
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath("Content/Shaders")))
    {
        const std::filesystem::path& source = entry.path();
        if (source.extension() == ".gl")
            WriteTestFile("Data/Shaders" / source.filename(), Baker::AssembleShader(source).value_or(""));
    }
    WriteSolidPng("Data/Res/Tex/Dummy.png", 0xff808080);
    WriteSolidPng("Data/Res/Tex/White.png", COLOR_WHITE);
    WriteSolidPng("Data/Res/Tex/Red.png", 0xff0000ff);
}
} // namespace

testing::Matcher<uint32_t> IsColor(uint32_t dwExpected, int iTolerance)
{
    return IsColorWithin(dwExpected, iTolerance);
}

void WriteSolidPng(const std::filesystem::path& path, uint32_t dwColor, POINT size)
{
    WriteTestFile(path, EncodePng(MakeSolid(size.x, size.y, ChannelsOf(dwColor))));
}

/// Hands control back to the test before each frame of a modal loop, and before each poll of a movie's.
class CSteppedApp : public OSWrap
{
public:
    explicit CSteppedApp(CFiber& frameFiber) : fiber(frameFiber) {}

    bool StepFrame() override
    {
        if (OSEnv.bModal && fiber.IsInside())
            fiber.Suspend();
        // Set only after the suspension, so it tells RunOneFrame that a frame has really been run.
        bStepped = true;
        const bool bGoOn = OSWrap::StepFrame();
        EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR}) << "after frame " << OSEnv.dwFrames;
        return bGoOn;
    }

    void PollInput() override
    {
        if (pVideo && fiber.IsInside())
            fiber.Suspend();
        OSWrap::PollInput();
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
    InstallRendererData();
}

CEngineTest::~CEngineTest()
{
    StopEngine();
}

// Any earlier engine must have been stopped. The loop also ends when the start fails and the phase
// passes Frames, which the assertion then reports with the exit message.
void CEngineTest::StartEngine(std::string_view options)
{
    if (std::exchange(bStartedBefore, true))
    {
        // Rebuilt in place, so that a later engine starts from initial values while references to
        // the global stay good.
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

// Does nothing without an engine, so the destructor may call it after a test has. A suspended
// modal loop is resumed with bQuit set, to let it unwind before the close is posted and the engine
// run to its end.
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
    // Each start scales the default size to its screen.
    SetFontDefaults({});
}

bool CEngineTest::IsRunning() const
{
    return runLoop && runLoop->GetPhase() == ERunPhase::Frames;
}

void CEngineTest::SetFrameRate(uint32_t dwFramesPerSecond)
{
    pApp->state.dwRefreshRate = dwFramesPerSecond;
}

// Resuming counts as a frame too. If the first of three frames opens a modal loop, the fiber stops
// before that loop's first frame, and the other two steps run one modal frame each. Once the
// engine has ended, nothing happens.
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

// Counts steps of the run loop, not all of which need to run a frame. The count is captured by
// value because the fiber may still be suspended when this call returns.
void CEngineTest::RunTurns(int iCount)
{
    ASSERT_FALSE(pFiber->IsSuspended()) << "A modal loop is running.";
    pFiber->Start([this, iCount] {
        for (int i = 0; i < iCount && IsRunning(); ++i)
            runLoop->Step();
        if (!IsRunning())
            RunToEnd();
    });
}

// The condition is tested before the first frame and once more for the result, so it must bear
// being called again after it was true.
bool CEngineTest::StepUntil(const std::function<bool()>& condition, int iMaxFrames)
{
    for (int i = 0; i < iMaxFrames && !condition(); ++i)
        StepFrames();
    return condition();
}

// Returns when the function ends or first suspends, which is before the first frame of its modal
// loop. StepFrames then carries it on.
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
    // Multiplying before dividing makes the last move land exactly on ptTo. From 0 to 10 in four
    // steps, x goes 2, 5, 7, 10.
    for (int i = 1; i <= iSteps; ++i)
        MoveTo({ptFrom.x + (ptTo.x - ptFrom.x) * i / iSteps, ptFrom.y + (ptTo.y - ptFrom.y) * i / iSteps});
    ReleaseAt(ptTo);
}

// The key stays down for a whole frame before its release is sent, so code that polls the keyboard
// sees it.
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

uint32_t CEngineTest::ReadPixel(POINT pt)
{
    uint32_t dwColor = 0;
    // GL counts rows from the bottom: in a client area 640 high, row 0 is read at 639.
    glReadPixels(pt.x, GetClientSize().y - 1 - pt.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &dwColor);
    return WithAlpha(dwColor, 0xff);
}

CImageBuffer CEngineTest::ReadFrame()
{
    CImageBuffer image;
    EXPECT_TRUE(ReadFramePixels(image));
    return image;
}

// Right and bottom are exclusive, so a lone pixel at 5, 7 gives 5, 7, 6, 8. A width of 0 means
// that nothing has been found yet.
RECT CEngineTest::BoundsOfColor(uint32_t dwColor, int iTolerance)
{
    RECT rc;
    for (const POINT pt : FindColor(ReadFrame(), dwColor, iTolerance))
    {
        const RECT rcPixel = {pt.x, pt.y, pt.x + 1, pt.y + 1};
        rc = rc.Width() == 0 ? rcPixel : UnionRectInt(rc, rcPixel);
    }
    return rc;
}

size_t CEngineTest::CountColor(uint32_t dwColor, int iTolerance)
{
    return FindColor(ReadFrame(), dwColor, iTolerance).size();
}

// Steps the loop until the app has run a frame. If the engine leaves its frames phase meanwhile,
// the shutdown is completed here.
void CEngineTest::RunOneFrame()
{
    pApp->bStepped = false;
    while (IsRunning() && !pApp->bStepped)
        runLoop->Step();
    if (!IsRunning())
        RunToEnd();
}

// Returns only once the loop has no more to do, so a close or shutdown must already be under way.
void CEngineTest::RunToEnd()
{
    while (runLoop->Step())
        continue;
}
