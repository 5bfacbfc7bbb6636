#include "Common/App/MainWindow.h"

#include "Common/App/Engine.h"
#include "Common/App/Hooks.h"
#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Input/Input.h"
#include "Common/Core/Input/TextInput.h"
#include "Common/Core/Media/WMFile.h"
#include "Common/Core/Services/Display.h"
#include "Common/Core/Strings/Encoding.h"
#include "Common/Render/Device/RenderState.h"
#include "Platform/Shell/Hooks.h"
#include "Platform/Shell/VirtualKeys.h"

namespace
{
void StorePointerPosition(tagSHELLSTATE& state, POINT pt)
{
    const POINT size = GetClientSize();
    state.fPointerX = static_cast<float>(pt.x) / std::max(size.x, 1);
    state.fPointerY = static_cast<float>(pt.y) / std::max(size.y, 1);
}

/// Outside the client area the mouse is let go, unless a drag is under way.
bool CheckPointerInside(PVRShell& shell)
{
    tagSHELLSTATE& state = shell.state;
    if (state.fPointerX >= 0 && state.fPointerX <= 1 && state.fPointerY >= 0 && state.fPointerY <= 1)
        return true;
    if (state.dwButtons == 0)
        shell.pWindow->CaptureMouse(false);
    state.bPointerInside = false;
    return false;
}

void OnMouseMove(PVRShell& shell, POINT pt)
{
    StorePointerPosition(shell.state, pt);
    shell.state.bPointerInside = CheckPointerInside(shell);
}

void OnPointerMessage(PVRShell& shell, const MSG& msg)
{
    const POINT pt = UnpackPoint(msg.lParam);
    switch (msg.dwMessage)
    {
    case WM_MOUSEMOVE:
        return OnMouseMove(shell, pt);
    case WM_LBUTTONDOWN:
        return OnMouseButtonDown(shell, SHELL_BUTTON_LEFT, pt);
    case WM_RBUTTONDOWN:
        return OnMouseButtonDown(shell, SHELL_BUTTON_RIGHT, pt);
    case WM_MBUTTONDOWN:
        return OnMouseButtonDown(shell, SHELL_BUTTON_MIDDLE, pt);
    case WM_LBUTTONUP:
        OnMouseButtonUp(shell, SHELL_BUTTON_LEFT);
        break;
    case WM_RBUTTONUP:
        OnMouseButtonUp(shell, SHELL_BUTTON_RIGHT);
        break;
    case WM_MBUTTONUP:
        OnMouseButtonUp(shell, SHELL_BUTTON_MIDDLE);
        break;
    case WM_MOUSEWHEEL:
        shell.state.fWheel = static_cast<float>(UnpackPoint(msg.wParam).y) / WHEEL_NOTCH;
        return OnMouseWheel(shell.state.fWheel);
    }
}

void OnKeyMessage(tagSHELLSTATE& state, uint32_t dwVirtualKey)
{
    if (dwVirtualKey == VK_ESCAPE)
        state.pendingKey = EShellKey::Back;
    else if (dwVirtualKey == VK_TAB)
        state.pendingKey = EShellKey::Select;
    else if (dwVirtualKey == VK_F4)
        RequestScreenshot();
    OnKeyDown(dwVirtualKey);
}

/// A character that the code page cannot hold is not typed.
void OnCharMessage(uintptr_t character)
{
    if (character > 0xffff)
        return;
    const auto unit = static_cast<char16_t>(character);
    CText<8> szUtf8;
    CText<8> szBytes;
    Utf16ToUtf8({&unit, 1}, szUtf8.Buffer());
    Utf8ToCodePage(szUtf8, szBytes.Buffer());
    for (const char c : szBytes.View())
        OnCharInput(c);
}

/// The window does not give way to a box of the program's own, which stands in front of it. The pause's frame draws
/// the game's pause, and there is none to draw before the game has started: a fatal error at start-up has a box too.
void OnFocusLoss(tagSHELLSTATE& state, bool bToOwnBox)
{
    state.bFocus = false;
    const bool bCovering = OSEnv.bFullscreenWnd;
    if (bToOwnBox)
        OSEnv.bFullscreenWnd = false;
    OnAppPause(OSEnv.bGameInit);
    if (bToOwnBox)
        OSEnv.bFullscreenWnd = bCovering;
}

void OnFocusGain(tagSHELLSTATE& state)
{
    state.bFocus = true;
    OnAppResume();
}

/// The first frame after a time out of sight is one frame long, whether or not the focus comes back with the window.
void OnSizeMessage(tagSHELLSTATE& state, const MSG& msg)
{
    const bool bHidden = msg.wParam == SIZE_MINIMIZED;
    if (std::exchange(state.bHidden, bHidden) && !bHidden)
        ResetFrameTimer();
    OnWindowResize(UnpackPoint(msg.lParam).x, UnpackPoint(msg.lParam).y);
}
} // namespace

bool CreateMainWindow(PVRShell& shell)
{
    if (!shell.OpenWindow())
        return false;
    ApplyWindowStyle();
    shell.state.ptWindow = shell.pWindow->GetPosition();

    // The engine must start with the window's true size, which in full screen is not the one that was asked for.
    const POINT size = GetClientSize();
    OnWindowResize(size.x, size.y);
    return true;
}

void WndProc(PVRShell& shell, const MSG& msg)
{
    switch (msg.dwMessage)
    {
    case WM_SIZE:
        return OnSizeMessage(shell.state, msg);
    case WM_SETFOCUS:
        return OnFocusGain(shell.state);
    case WM_KILLFOCUS:
        return OnFocusLoss(shell.state, msg.wParam == FOCUS_TO_OWN_BOX);
    case WM_CLOSE:
        shell.state.bExit = true;
        return RequestQuit();
    case WM_KEYDOWN:
        return OnKeyMessage(shell.state, msg.wParam);
    case WM_KEYUP:
        return OnKeyUp(msg.wParam);
    case WM_CHAR:
        return OnCharMessage(msg.wParam);
    case WM_SYSKEYDOWN:
        if (msg.wParam == VK_RETURN && (msg.lParam & KEY_CONTEXT_ALT))
            shell.state.pendingKey = EShellKey::Fullscreen;
        break;
    case WM_GRAPHNOTIFY:
        return OnGraphNotify(msg.wParam, msg.lParam);
    default:
        return OnPointerMessage(shell, msg);
    }
}

void SendWindowMessage(const MSG& msg)
{
    if (PVRShell* pShell = GetAppInstance())
        WndProc(*pShell, msg);
}

bool OnWindowResize(int32_t iWidth, int32_t iHeight)
{
    if (iWidth <= 0 || iHeight <= 0)
        return false;
    OSEnv.dwWidth = iWidth;
    OSEnv.dwHeight = iHeight;
    OSEnv.bPortrait = iHeight >= iWidth;
    OSEnv.fAspect = static_cast<float>(iWidth) / iHeight;
    return OnScreenResize(iWidth, iHeight, OSEnv.fAspect);
}

void OnMouseButtonDown(PVRShell& shell, uint32_t dwButton, POINT pt)
{
    StorePointerPosition(shell.state, pt);
    // A grab for a press that came too late to matter would land in the middle of the clicks that followed it.
    if (GetHeldButtons() & dwButton)
        shell.pWindow->CaptureMouse(true);
    shell.state.dwButtons |= dwButton;
    shell.state.bPointerInside = true;
}

bool OnMouseButtonUp(PVRShell& shell, uint32_t dwButton)
{
    shell.state.dwButtons &= ~dwButton;
    // An X11 capture is a grab, which would keep every click from the other windows for as long as it lasted.
    if (shell.state.dwButtons == 0)
        shell.pWindow->CaptureMouse(false);
    return CheckPointerInside(shell);
}

void RequestQuit()
{
    OSEnv.bQuit = true;
    OSEnv.bBackKey = true;
}

void RequestScreenshot()
{
    rsCurrent.bScreenshot = true;
}
