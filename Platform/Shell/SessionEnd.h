/// The ends of a run that the desktop brings rather than the player: the connection to the X server lost (the client
/// killed, the server ended), the window destroyed under the program, the terminal hung up. Each becomes a close, as
/// the close button is, instead of ending the process inside an X request. For the shell's own use.
#pragma once

struct SDL_Window;
union SDL_Event;

/// Keeps the window's connection and the window itself under watch, from the window's creation on.
void WatchWindow(SDL_Window* pWindow);
/// Once the connection or the window is gone, nothing may be drawn on it or waited for from it.
bool IsDisplayLost();
/// Notes the window's destruction when the window system reports it.
void CheckForDestroyedWindow(const SDL_Event& event);

/// While the window system is up. SIGINT and SIGTERM come as its quit event already.
void CatchHangUp();
void ReleaseHangUp();

/// True once when the display was lost or the terminal hung up: the program is to close.
bool TakeSessionEnd();
