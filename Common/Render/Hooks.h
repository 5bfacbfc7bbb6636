/// What the renderer asks of the interface layer, which defines all of these.
#pragma once

/// With the renderer's defaults: sets `OSEnv.pfnNotice` and `OSEnv.pfnOverlay`.
void InstallNotices();
/// As the renderer starts and stops: the message box's default style, and no loading screen.
void ResetAlerts();

/// In the overlay pass, inside the virtual screen: draws the open message box, if any, and takes its input.
void DrawMessageBox();
/// Last in the overlay pass, in window pixels: draws the debug menu, if there is one.
void DrawDebugMenu();
