/// The states of a level, from its loading to its end panel.
#pragma once

void UpdateLoadLevel();
void UpdatePlay();
void UpdateLevelWon();
void UpdateLevelFailed();
void UpdatePauseMenu();
/// Saves nothing, and takes back the points of the try.
void UpdateAbortLevel();

/// A level has just been won, or the interlude after it has ended: writes it to the save as going past its panel will
/// count it, so that a crash or a kill before then loses none of it. The player's own figures stay as they stand until
/// then, and the panel counts the bonus on screen.
void SaveWonLevel();
/// The pause menu's "end": the level will start over, interlude and all, so a win that it had is taken back, from the
/// save too.
void GiveUpLevel();

/// Before the progress is saved at the program's end: a level that has been won counts as the tap on its end panel
/// would count it, and a try that is under way takes back its points, since the level will start over.
void EndLevelWithProgram();

/// With whichever of the pause menu, the how-to and the dialogue lie over it.
void RenderLevel();
/// With the pause menu alone.
void RenderPausedLevel();

/// Opens the how-to on a player's first level, and on their first interlude.
void CheckTutorial();
/// After a loss of the focus: the level sees a press of Back, and so opens its pause menu, as soon as it is in front
/// again.
void PauseOnReturn();
