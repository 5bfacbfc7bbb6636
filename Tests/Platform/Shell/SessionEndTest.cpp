#include "Platform/Shell/SessionEnd.h"

#include "Platform/Shell/Events.h"
#include "Platform/Shell/Window.h"
#include "Tests/Support/Desktop.h"
#include "Tests/Support/SandboxTest.h"

#include <SDL_syswm.h>

#include <cstdlib>

using namespace testing;

namespace
{
/// A window on a bare X server and another client to take it away. The window system is opened in the process
/// that each death test forks, since Xlib's handler of an error ends that process.
class CSessionEndTest : public CSandboxTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.Start(false));
        unsetenv("WAYLAND_DISPLAY");
    }

    /// Asks, in a window that was just destroyed by another client, about a window that went with it, before the
    /// events have told of the loss. Then takes the events and exits with 0 if the window counts as lost.
    [[noreturn]] static void AskAfterTheLoss(bool bDestroy)
    {
        const CWindowSystem system;
        const std::unique_ptr<CWindow> pWindow = CWindow::Create({});
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        SDL_GetWindowWMInfo(pWindow->GetHandle(), &info);
        Display* pDisplay = info.info.x11.display;
        const Window child = XCreateSimpleWindow(pDisplay, info.info.x11.window, 0, 0, 8, 8, 0, 0, 0);
        XSync(pDisplay, False);
        if (bDestroy)
        {
            Display* pOther = XOpenDisplay(nullptr);
            XDestroyWindow(pOther, info.info.x11.window);
            XCloseDisplay(pOther);
        }
        else
            XDestroyWindow(pDisplay, child);

        XWindowAttributes attributes;
        XGetWindowAttributes(pDisplay, child, &attributes);
        PostSystemEvents();
        std::_Exit(IsDisplayLost() ? EXIT_SUCCESS : 2);
    }

    CDesktop desktop;
};

TEST_F(CSessionEndTest, AnErrorThatCameOfTheWindowsLossEndsNothing)
{
    EXPECT_EXIT(AskAfterTheLoss(true), ExitedWithCode(EXIT_SUCCESS), "");
}

TEST_F(CSessionEndTest, AnErrorWithTheWindowStillThereGoesToXlibOnceTheEventsAreTaken)
{
    EXPECT_EXIT(AskAfterTheLoss(false), ExitedWithCode(1), "BadWindow");
}
} // namespace
