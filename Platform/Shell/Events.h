/// Turns the window system's events into window messages. For the shell's own use.
#pragma once

/// Posts a message for each waiting event that has a meaning to the engine.
void PostSystemEvents();

/// Forgets that the window lost the focus, for after a box of the program's own has had it.
void DiscardFocusLoss();
