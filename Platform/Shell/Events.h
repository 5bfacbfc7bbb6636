/// Turns the window system's events into window messages. For the shell's own use.
#pragma once

#include <chrono>

/// Posts a message for each waiting event that has a meaning to the engine.
void PostSystemEvents();
/// The same after a box of the program's own has closed, but for the window's focus: the box took that and gave it
/// back, and the manager's word of it comes late and would undo the return.
void PostEventsAfterOwnBox();

/// Whether `WaitForSystemEvent` can sleep until an event comes. The offscreen driver would poll for one instead.
bool CanWaitForSystemEvents();
/// Returns when the window system has an event, `WakeSystemEventWait` is called, or the timeout has passed.
void WaitForSystemEvent(std::chrono::nanoseconds timeout);
/// May be called from any thread.
void WakeSystemEventWait();
