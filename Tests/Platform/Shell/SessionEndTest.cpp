#include "Platform/Shell/SessionEnd.h"

#include "Platform/Shell/Desktop.h"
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
/// A window on a bare X server, opened in the process that each death test forks, since Xlib's handler of an error
/// ends that process.
class CBareServerTest : public CSandboxTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.Start(false));
        unsetenv("WAYLAND_DISPLAY");
    }

    static SDL_SysWMinfo GetWindowInfo(const CWindow& window)
    {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        SDL_GetWindowWMInfo(window.GetHandle(), &info);
        return info;
    }

    CDesktop desktop;
};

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

class CSessionEndTest : public CBareServerTest, public WithParamInterface<tagERRORCASE>
{
protected:
    /// Asks about a window inside the program's window after that window, or only the inner one, has gone, before
    /// the events have told of it. Then goes on and exits with 0 if the window counts as lost.
    [[noreturn]] static void AskAfterTheLoss(const tagERRORCASE& test)
    {
        const CWindowSystem system;
        std::unique_ptr<CWindow> pWindow = CWindow::Create({});
        const SDL_SysWMinfo info = GetWindowInfo(*pWindow);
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

struct tagFOCUSCASE
{
    const char* szName;
    /// Where the focus is: on the other program's window, or wherever the pointer is.
    bool bFocusUnderPointer;
    /// The other program's window goes after this many of the focus check's requests.
    int iRequestsBefore;
};

/// Another client's window is destroyed in the middle of the focus check, as a program that ends just as the system
/// box closes destroys its own. Xlib calls the function after each request on the game's connection.
Display* pOther = nullptr;
Window otherWindow = None;
int iRequestsLeft = 0;

int DestroyOtherWindowInTime(Display*)
{
    if (--iRequestsLeft == 0)
    {
        XDestroyWindow(pOther, otherWindow);
        XSync(pOther, False);
    }
    return 0;
}

class CFocusCheckTest : public CBareServerTest, public WithParamInterface<tagFOCUSCASE>
{
protected:
    /// Exits with 0 when the focus check finds the focus elsewhere and the error that it met goes no further.
    [[noreturn]] static void CheckFocusAsTheOtherWindowGoes(const tagFOCUSCASE& test)
    {
        const CWindowSystem system;
        std::unique_ptr<CWindow> pWindow = CWindow::Create({});
        const SDL_SysWMinfo info = GetWindowInfo(*pWindow);

        // Over the game's window, with the pointer on it.
        pOther = XOpenDisplay(nullptr);
        const Window root = DefaultRootWindow(pOther);
        otherWindow = XCreateSimpleWindow(pOther, root, 0, 0, DESKTOP_SIZE.x, DESKTOP_SIZE.y, 0, 0, 0);
        XMapRaised(pOther, otherWindow);
        XWarpPointer(pOther, None, root, 0, 0, 0, 0, DESKTOP_SIZE.x / 2, DESKTOP_SIZE.y / 2);
        XSetInputFocus(pOther, test.bFocusUnderPointer ? PointerRoot : otherWindow, RevertToPointerRoot, CurrentTime);
        XSync(pOther, False);

        iRequestsLeft = test.iRequestsBefore;
        XSetAfterFunction(info.info.x11.display, DestroyOtherWindowInTime);
        const bool bHolds = HoldsFocus(pWindow->GetHandle());
        XSetAfterFunction(info.info.x11.display, nullptr);
        PostSystemEvents();
        std::_Exit(bHolds ? 2 : EXIT_SUCCESS);
    }
};

TEST_P(CFocusCheckTest, AWindowThatGoesWhileTheFocusCheckAsksAboutItIsNotOurs)
{
    EXPECT_EXIT(CheckFocusAsTheOtherWindowGoes(GetParam()), ExitedWithCode(EXIT_SUCCESS), Not(HasSubstr("X Error")));
}

const tagFOCUSCASE FOCUS_CASES[] = {
    {"TheFocusWindow", false, 1},
    {"TheWindowUnderThePointer", true, 2},
};

INSTANTIATE_TEST_SUITE_P(Windows, CFocusCheckTest, ValuesIn(FOCUS_CASES),
                         [](const auto& test) { return test.param.szName; });
} // namespace
