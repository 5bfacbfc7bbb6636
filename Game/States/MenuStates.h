/// The states between levels: loading the screens, the main menu and the map.
#pragma once

void UpdateLoadScreens();

void UpdateMainMenu();
void RenderMainMenu();

void UpdateMap();
void RenderMap();

/// Loads the main or the pause menu into `pMenu2D`, whichever the state needs, unless it is shown already. While
/// `OSEnv.bReload` is set it loads that anew, and the profile dialog too.
void LoadMenuForState();
