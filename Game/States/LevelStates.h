/// The states of a level, from its loading to its end panel.
#pragma once

void UpdateLoadLevel();
void UpdatePlay();
void UpdateLevelWon();
void UpdateLevelFailed();
void UpdatePauseMenu();
/// Saves nothing.
void UpdateAbortLevel();

/// With whichever of the pause menu, the how-to and the dialogue lie over it.
void RenderLevel();
/// With the pause menu alone.
void RenderPausedLevel();

/// Opens the how-to on a player's first level, and on their first interlude.
void CheckTutorial();
