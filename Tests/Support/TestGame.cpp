/*
 * Answers the engine's calls into a game by noting them in `testGame.calls` and running the action
 * that the test has set, if there is one. The hooks are free functions, so they reach the test's
 * actions through that one global. Update and render leave no note.
 */
#include "Tests/Support/TestGame.h"

#include "Common/App/Hooks.h"
#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Services/Display.h"
#include "Common/Render/Frame/Frame.h"

tagTESTGAME testGame;

namespace
{
void Run(const std::function<void()>& action)
{
    // An empty std::function would throw when called.
    if (action)
        action();
}

void RecordSize(const std::string& hook, int32_t iWidth, int32_t iHeight)
{
    testGame.calls.push_back(hook + ' ' + std::to_string(iWidth) + 'x' + std::to_string(iHeight));
}
} // namespace

void ReadLanguageList() {}

const char* LookupText(std::string_view text, bool)
{
    // The view need not end in a zero, so the text is copied; the next call overwrites it.
    static CText<1024> szText;
    szText.Assign(text);
    return szText.CStr();
}

std::optional<std::string_view> ReadCmdFile()
{
    return testGame.cmdFileLine;
}

void ChooseResolution(int32_t iWidth, int32_t iHeight, float)
{
    RecordSize("ChooseResolution", iWidth, iHeight);
}

bool OnScreenResize(int32_t iWidth, int32_t iHeight, float)
{
    // Before the engine is up, a resize is refused and not noted.
    if (OSEnv.bEngineInit)
        RecordSize("OnScreenResize", iWidth, iHeight);
    return OSEnv.bEngineInit;
}

bool GamePreInit()
{
    testGame.calls.emplace_back("GamePreInit");
    fRefFPS = 60;
    return true;
}

bool GameInit()
{
    testGame.calls.emplace_back("GameInit");
    Run(testGame.onInit);
    return true;
}

void GameUpdate()
{
    Run(testGame.onUpdate);
}

void GameRender()
{
    BeginFrame();
    BeginScene();
    Run(testGame.onRender);
    RenderOverlays();
    EndFrame();
}

void ToggleFullscreen()
{
    testGame.calls.emplace_back("ToggleFullscreen");
    OSEnv.bFullscreen = !OSEnv.bFullscreen;
    UpdateDisplaySize();
    ApplyWindowStyle();
}

void GameRelease()
{
    testGame.calls.emplace_back("GameRelease");
    Run(testGame.onRelease);
}
