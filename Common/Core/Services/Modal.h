/// Services that run frames or pump messages from inside a call. Every layer may use them; the application, which
/// owns the frame step, defines them.
#pragma once

#include "Common/Core/Environment/OSEnv.h"

/// Steps frames until `OSEnv.bModal` is cleared or the program quits. The two callbacks stand in for the current pair
/// meanwhile, unless that is to be kept; loops that replace the pair do not nest.
void RunModalLoop(PFNFRAME pfnUpdate, PFNFRAME pfnRender, bool bKeepCallbacks);

/// A notice; or, when fatal, a system error box after which the program quits.
void ShowError(std::string_view text, bool bFatal = false);

/// The callbacks of a fatal error's loop and of its box.
void ErrorScreenUpdate();
void ErrorScreenRender();
void OnErrorBoxClosed(int32_t iResult);

/// Handles the waiting messages and samples the pointer, for a loop that does not step frames.
void PumpMessages();
