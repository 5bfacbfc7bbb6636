/// What the shell asks of the engine above it.
#pragma once

#include "Platform/Shell/Messages.h"

/// Defined by the application: the window procedure handles the message before this returns, as it does for the
/// messages that a system box sends the window that it belongs to while it is up.
void SendWindowMessage(const MSG& msg);
