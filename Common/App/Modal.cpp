/*
 * Steps frames from inside a call, so that a box can hold up its caller while the window still
 * answers, and shows fatal errors on top of that loop. The loop runs until a callback clears
 * `OSEnv.bModal` or `OSEnv.bQuit` is set, and both of these are shared with the main loop.
 */
#include "Common/Core/Services/Modal.h"

#include "Common/App/OSWrap.h"
#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Services/Messages.h"
#include "Common/Render/Device/VirtualScreen.h"
#include "Common/Render/Frame/Frame.h"

void RunModalLoop(PFNFRAME pfnUpdate, PFNFRAME pfnRender, bool bKeepCallbacks)
{
    if (!bKeepCallbacks)
    {
        OSEnv.pfnUpdateSaved = std::exchange(OSEnv.pfnUpdate, pfnUpdate);
        OSEnv.pfnRenderSaved = std::exchange(OSEnv.pfnRender, pfnRender);
    }

    const bool bWasModal = std::exchange(OSEnv.bModal, true);
    while (OSEnv.bModal && !OSEnv.bQuit)
    {
        if (pOSWrap->RestWhileHidden())
            pOSWrap->PollInput();
        else if (pOSWrap->StepFrame())
            pOSWrap->CountFrame();
        if (pOSWrap->IsViewOver())
            OSEnv.bQuit = true;
    }
    // The earlier value and not plain false, so that a loop started inside another leaves the
    // outer one running.
    OSEnv.bModal = bWasModal;

    if (!bKeepCallbacks)
    {
        OSEnv.pfnUpdate = OSEnv.pfnUpdateSaved;
        OSEnv.pfnRender = OSEnv.pfnRenderSaved;
    }
    // `StepFrame` leaves the virtual screen before it polls, so it is entered again for the
    // caller.
    EnterVirtualScreen();
    ResetFrameTimer();
}

void ShowError(std::string_view text, bool bFatal)
{
    if (!bFatal)
        return ShowNotice(text);

    if (pOSWrap)
        pOSWrap->Fail();
    ShowPlatformMessageBox(text, MSGBOX_ERROR, MSGBOX_OK, OnErrorBoxClosed);
    RunModalLoop(ErrorScreenUpdate, ErrorScreenRender, false);
    OSEnv.bQuit = true;
}

void ErrorScreenUpdate() {}

void ErrorScreenRender()
{
    BeginFrame();
    BeginScene();
    RenderOverlays();
    EndFrame();
}

void OnErrorBoxClosed(int32_t)
{
    OSEnv.bModal = false;
    OSEnv.bQuit = true;
}

void PumpMessages()
{
    if (pOSWrap)
        pOSWrap->PollInput();
}
