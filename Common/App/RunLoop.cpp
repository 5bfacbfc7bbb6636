/*
 * Takes the program through its life as a state machine: `RunProgram` builds the application,
 * hands it the arguments and calls `Step` until that gives false. The closing phases undo the
 * opening ones in reverse order. A start that fails enters them at the point that matches what was
 * already made, so nothing is released that never existed.
 */
#include "Common/App/RunLoop.h"

#include "Common/App/MainWindow.h"
#include "Common/App/OSWrap.h"
#include "Common/Core/Config/Manifest.h"
#include "Platform/Crash/Fault.h"
#include "Platform/System/Debug.h"
#include "Platform/System/Disk.h"
#include "Platform/System/Process.h"

#include <cstdio>
#include <cstdlib>

namespace
{
void PrintHelp(const char* szProgram)
{
    const std::string options = OSWrap::DescribeEngineOptions() + PVRShell::DescribeOptions() +
                                DescribeOption("-help", "", "list these options");
    std::printf("Usage: %s [options]\n%s", szProgram, options.c_str());
}

/// Started from anywhere else, the program finds its data as it would after a double click.
void EnterDataFolder()
{
    // Either file is enough to keep the current folder.
    if (!FindOnDisk(GetManifestPath()) && !FindOnDisk(META_FILE))
        SetWorkingFolder(GetExecutableFolder());
}
} // namespace

bool CRunLoop::Step()
{
    switch (phase)
    {
    case ERunPhase::StartApp:
        phase = StartApp();
        break;
    case ERunPhase::StartView:
        phase = StartView();
        break;
    case ERunPhase::Frames:
        phase = RunTurn();
        break;
    case ERunPhase::CloseView:
        shell.CloseView();
        phase = ERunPhase::ReleaseContext;
        break;
    case ERunPhase::ReleaseContext:
        shell.pWindow->ReleaseContext();
        phase = ERunPhase::ReleaseWindow;
        break;
    case ERunPhase::ReleaseWindow:
        phase = ReleaseWindow();
        break;
    case ERunPhase::EndApp:
        shell.EndApp();
        phase = ERunPhase::Exit;
        break;
    case ERunPhase::Exit:
        shell.Exit();
        return false;
    }
    return true;
}

ERunPhase CRunLoop::StartApp()
{
    shell.LoadOptionFile();
    return shell.StartApp() ? ERunPhase::StartView : Abandon("", ERunPhase::Exit);
}

ERunPhase CRunLoop::StartView()
{
    shell.ApplyOptions();
    // With no window there is nothing to release, so this failure skips to `EndApp`. The two below
    // have more to undo and enter the chain earlier.
    if (!CreateMainWindow(shell))
        return Abandon("InitOS failed!\n", ERunPhase::EndApp);
    if (!shell.CreateContext())
        return Abandon("InitAPI failed!\n", ERunPhase::ReleaseWindow);
    shell.PrintGraphicsInfo();
    if (!shell.InitView())
        return Abandon("InitView failed!\n", ERunPhase::ReleaseContext);
    shell.BeginFrames();
    return ERunPhase::Frames;
}

ERunPhase CRunLoop::RunTurn()
{
    // Takes one message a turn, so a frame is stepped only once the queue is empty. A frame that
    // ends the run is not counted.
    if (MSG msg; TakeWindowMessage(msg))
        WndProc(shell, msg);
    else if (!shell.RestWhileHidden())
    {
        if (!shell.StepFrame())
            return ERunPhase::CloseView;
        shell.CountFrame();
    }
    return shell.IsViewOver() ? ERunPhase::CloseView : ERunPhase::Frames;
}

ERunPhase CRunLoop::ReleaseWindow()
{
    shell.pWindow.reset();
    // A restart goes back to `StartView` and not to `StartApp`, so the option file is not loaded
    // again and the screen is not chosen again.
    if (shell.state.bExit || shell.prefs.dwRestarts == 0)
        return ERunPhase::EndApp;
    --shell.prefs.dwRestarts;
    return ERunPhase::StartView;
}

ERunPhase CRunLoop::Abandon(std::string_view message, ERunPhase next)
{
    WriteDebugOutput(message);
    // Keeps `ReleaseWindow` from using a restart on a start that has just failed.
    shell.state.bExit = true;
    shell.Fail();
    return next;
}

int RunProgram(int argc, const char* const* argv)
{
    const std::unique_ptr<OSWrap> pApp = CreateOSWrap();
    if (!pApp)
        return EXIT_FAILURE;
    for (int i = 1; i < argc; ++i)
        pApp->commandLine.Append(argv[i]);

    // Needs the arguments, so it follows the loop above. When it gives true, the program ends
    // without entering a phase.
    if (ShowFaultBox(pApp->commandLine))
        return EXIT_FAILURE;
    if (pApp->commandLine.Find("-help") || pApp->commandLine.Find("--help"))
    {
        PrintHelp(argv[0]);
        return EXIT_SUCCESS;
    }

    EnterDataFolder();
    for (CRunLoop loop(*pApp); loop.Step();)
        continue;
    return pApp->state.iExitCode;
}
