/// The states of a level, from its loading to its end panel.
#pragma once

void UpdateLoadLevel();
void UpdatePlay();
void UpdateLevelWon();
void UpdateLevelFailed();
void UpdatePauseMenu();
/// Saves nothing, and takes back the points of the try.
void UpdateAbortLevel();

/// Before the progress is saved at the program's end: a level that has been won counts as the tap on its end panel
/// would count it, and a try that is under way takes back its points, since the level will start over.
void EndLevelWithProgram();

/// With whichever of the pause menu, the how-to and the dialogue lie over it.
void RenderLevel();
/// With the pause menu alone.
void RenderPausedLevel();

/// Opens the how-to on a player's first level, and on their first interlude.
void CheckTutorial();
