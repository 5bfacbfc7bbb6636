#include "Platform/Shell/SessionEnd.h"

#include "Platform/Shell/Events.h"
#include "Platform/Shell/Window.h"
#include "Tests/Support/Desktop.h"
#include "Tests/Support/SandboxTest.h"

#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>

using namespace testing;

namespace
{
struct tagERRORCASE
{
    const char* szName;
    /// Whether another client destroys the window, or the program only a window of its own inside it.
    bool bWindowLost;
    /// How the program next takes the window's events: in the pump of a frame, or on its way out.
    void (*pfnGoOn)(std::unique_ptr<CWindow>& pWindow);
    int iStatus;
    /// Xlib reports an error that is passed on to it.
    const char* szReport;
};

/// A window on a bare X server, opened in the process that each death test forks, since Xlib's handler of an error
/// ends that process.
class CSessionEndTest : public CSandboxTest, public WithParamInterface<tagERRORCASE>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.Start(false));
        unsetenv("WAYLAND_DISPLAY");
    }

    /// Asks about a window inside the program's window after that window, or only the inner one, has gone, before
    /// the events have told of it. Then goes on and exits with 0 if the window counts as lost.
    [[noreturn]] static void AskAfterTheLoss(const tagERRORCASE& test)
    {
        const CWindowSystem system;
        std::unique_ptr<CWindow> pWindow = CWindow::Create({});
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        SDL_GetWindowWMInfo(pWindow->GetHandle(), &info);
        Display* pDisplay = info.info.x11.display;
        const Window inner = XCreateSimpleWindow(pDisplay, info.info.x11.window, 0, 0, 8, 8, 0, 0, 0);
        XSync(pDisplay, False);
        if (test.bWindowLost)
        {
            Display* pOther = XOpenDisplay(nullptr);
            XDestroyWindow(pOther, info.info.x11.window);
            XCloseDisplay(pOther);
        }
        else
            XDestroyWindow(pDisplay, inner);

        XWindowAttributes attributes;
        XGetWindowAttributes(pDisplay, inner, &attributes);
        std::fputs("taking the events\n", stderr);
        test.pfnGoOn(pWindow);
        std::_Exit(IsDisplayLost() ? EXIT_SUCCESS : 2);
    }

    CDesktop desktop;
};

TEST_P(CSessionEndTest, AnErrorIsPassedOnOnlyWhereTheEventsShowTheWindowStillThere)
{
    EXPECT_EXIT(AskAfterTheLoss(GetParam()), ExitedWithCode(GetParam().iStatus), GetParam().szReport);
}

void TakeEvents(std::unique_ptr<CWindow>&)
{
    PostSystemEvents();
}

void EndWindow(std::unique_ptr<CWindow>& pWindow)
{
    pWindow.reset();
}

const tagERRORCASE ERROR_CASES[] = {
    {"LostByAFrame", true, TakeEvents, EXIT_SUCCESS, ""},
    {"LostOnTheWayOut", true, EndWindow, EXIT_SUCCESS, ""},
    {"StillThere", false, TakeEvents, 1, "taking the events.*X Error of failed request: +BadWindow"},
};

INSTANTIATE_TEST_SUITE_P(Errors, CSessionEndTest, ValuesIn(ERROR_CASES),
                         [](const auto& test) { return test.param.szName; });
} // namespace
