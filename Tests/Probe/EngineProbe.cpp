/// Runs the engine with the test game and prints what the game gets to see, a line for each change.
/// "-do=NAME" has it misbehave in its first frame.
#include "Common/App/Engine.h"
#include "Common/App/OSWrap.h"
#include "Common/App/RunLoop.h"
#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Input/Input.h"
#include "Common/Core/Input/TextInput.h"
#include "Common/Core/Services/Messages.h"
#include "Common/Core/Services/Modal.h"
#include "Common/Core/Services/System.h"
#include "Tests/Support/TestGame.h"

#include <AL/al.h>
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>

// The misdeeds have external linkage, so that the optimiser keeps them and their names.
#define MISDEED __attribute__((noinline, no_sanitize("address", "undefined")))

MISDEED void WriteToNowhere()
{
    volatile int* volatile pNowhere = nullptr;
    *pNowhere = 1;
}

MISDEED void ThrowUncaught()
{
    throw std::runtime_error("nobody catches this");
}

MISDEED int RecurseForever(const volatile int* pCaller)
{
    const volatile int iDepth = *pCaller + 1;
    return iDepth < 0 ? 0 : RecurseForever(&iDepth) + iDepth;
}

namespace
{
void OverflowStack(void*)
{
    const int iDepth = 0;
    RecurseForever(&iDepth);
}

void RelaunchOnce()
{
    std::cout << "first run" << std::endl;
    RequestReload(true);
    OSEnv.bQuit = true;
}

const std::map<std::string, void (*)()> DEEDS = {
    {"write", WriteToNowhere},
    {"throw", ThrowUncaught},
    {"abort", [] { std::abort(); }},
    {"overflow", [] { OverflowStack(nullptr); }},
    {"thread", [] { StartThread(OverflowStack, nullptr); }},
    {"fatal", [] { ShowError("100%s fatal", true); }},
    {"ask", [] { ShowPlatformMessageBox("Really?", MSGBOX_QUESTION, MSGBOX_YES_NO, nullptr); }},
    {"modal", [] { RunModalLoop(nullptr, nullptr, true); }},
    {"relaunch", RelaunchOnce},
    {"exit", [] { std::exit(0); }},
};

/// Made before the engine starts, so that a release at exit still has it.
std::map<std::string, std::string> reported;

void Report(const std::string& name, const std::string& value)
{
    if (std::exchange(reported[name], value) != value)
        std::cout << name << ' ' << value << std::endl;
}

std::string Pair(int64_t x, int64_t y)
{
    return std::to_string(x) + ',' + std::to_string(y);
}

void ReportFrame()
{
    Report("size", Pair(OSEnv.dwWidth, OSEnv.dwHeight));
    Report("focus", std::to_string(pOSWrap->state.bFocus));
    Report("paused", std::to_string(OSEnv.bPaused));
    Report("clock", pTimer->bPaused ? "stopped" : "running");
    float fGain = 0;
    alGetListenerf(AL_GAIN, &fGain);
    Report("muted", std::to_string(fGain == 0));
    Report("back", std::to_string(std::exchange(OSEnv.dwKeyBack, 0)));
    Report("left-arrow", std::to_string(pInput->IsKeyDown(DIK_LEFT)));
    Report("zoom", CText<8>::Formatted("%.1f", pInput->fZoom).CStr());
    Report("text", szTextInput.CStr());
    Report("answer", std::to_string(OSEnv.iMsgBoxResult));
    const uint32_t dwFlags = pOSWrap->pWindow ? SDL_GetWindowFlags(pOSWrap->pWindow->GetHandle()) : 0;
    Report("captured", std::to_string((dwFlags & SDL_WINDOW_MOUSE_CAPTURE) != 0));
    for (size_t i = 0; i < POINTER_COUNT; ++i)
        if (const tagDRAG& drag = pInput->Drag[i]; drag.bReleased)
            Report("release" + std::to_string(i), Pair(drag.ptLast.x, drag.ptLast.y));
}

void UpdateProbe()
{
    static bool bFirstFrame = true;
    const tagOPTION* pDeed = pOSWrap->commandLine.Find("-do");
    if (std::exchange(bFirstFrame, false) && pDeed)
        DEEDS.at(pDeed->value.value_or(""))();
    ReportFrame();
}
} // namespace

int main(int argc, char** argv)
{
    testGame.onInit = [] {
        OSEnv.bBackKey = false;
        BeginTextInput();
    };
    testGame.onUpdate = UpdateProbe;
    testGame.onRelease = [] { Report("released", "in " + std::filesystem::current_path().string()); };
    return RunProgram(argc, argv);
}
