/// The program from its first step to its last.
#pragma once

#include "Platform/Shell/Shell.h"

enum class ERunPhase
{
    StartApp,
    StartView,
    Frames,
    CloseView,
    ReleaseContext,
    ReleaseWindow,
    EndApp,
    Exit
};

class CRunLoop
{
public:
    explicit CRunLoop(PVRShell& application) : shell(application) {}

    /// Advances by one phase or, among the frames, by one message or else one frame; while the window is hidden, by a
    /// wait for a message in place of the frame. False after the last step.
    bool Step();
    ERunPhase GetPhase() const { return phase; }

private:
    ERunPhase StartApp();
    ERunPhase StartView();
    ERunPhase RunTurn();
    ERunPhase ReleaseWindow();
    ERunPhase Abandon(std::string_view message, ERunPhase next);

    PVRShell& shell;
    ERunPhase phase = ERunPhase::StartApp;
};

/// All that `main` has to do. Returns the exit status.
int RunProgram(int argc, const char* const* argv);
