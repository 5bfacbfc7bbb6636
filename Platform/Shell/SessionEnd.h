/// The ends of a run that the desktop brings rather than the player: the connection to the X server lost (the client
/// killed, the server ended), the window destroyed under the program, the terminal hung up. Each ends the program as
/// its close button does, instead of in the middle of an X request as Xlib would. A lost connection ends it on the
/// spot, the others through a close message. For the shell's own use, and the crash kit's.
#pragma once

#include <functional>

struct SDL_Window;
union SDL_Event;

/// Keeps the window's connection and the window itself under watch, from the window's creation to its end. The
/// application's view must be closed by `PVRShell::EndInPlace` should the connection be lost, on any thread.
void WatchWindow(SDL_Window* pWindow);
void UnwatchWindow();
/// Presents the window's picture, unless the display is lost. A swap that the lost connection keeps from coming back
/// is given up, and the program ends on another thread.
void SwapWindow(SDL_Window* pWindow);
/// Once the connection or the window is gone, nothing may be drawn on it or waited for from it.
bool IsDisplayLost();
/// Notes the window's destruction when the window system reports it.
void CheckForDestroyedWindow(const SDL_Event& event);
/// Once the pending events are taken: an X error held back until they showed whether the window was lost goes on to
/// the error handler that was there before, should the window still be there. Xlib's own ends the program.
void PassOnHeldError();
/// Makes requests on the window's connection about windows of other programs, which may destroy them at any moment.
/// An error that these requests meet is no fault of the program's: it is neither held nor passed on. Returns false
/// when one came.
bool AskAboutOthersWindows(const std::function<void()>& ask);

/// While the window system is up. SIGINT and SIGTERM come as its quit event already.
void CatchHangUp();
void ReleaseHangUp();

/// True once when the display was lost or the terminal hung up: the program is to close.
bool TakeSessionEnd();
