/// The main window and the procedure that feeds its messages to the engine.
#pragma once

#include "Common/Core/Hooks.h"
#include "Platform/Shell/Messages.h"
#include "Platform/Shell/Shell.h"

/// Makes the window that the shell's preferences describe.
bool CreateMainWindow(PVRShell& shell);

void WndProc(PVRShell& shell, const MSG& msg);

void OnMouseButtonDown(PVRShell& shell, uint32_t dwButton, POINT pt);
/// True when the pointer is inside the client area.
bool OnMouseButtonUp(PVRShell& shell, uint32_t dwButton);

void RequestQuit();
void RequestScreenshot();
