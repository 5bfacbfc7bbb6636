/// Turns the window system's events into window messages. For the shell's own use.
#pragma once

/// Posts a message for each waiting event that has a meaning to the engine.
void PostSystemEvents();

/// The same after a box of the program's own has closed: the focus that the window lost went to that box.
void PostEventsAfterOwnBox();
