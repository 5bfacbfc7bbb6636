#pragma once

#include "Game/Setup/Texts.h"

class CLevel2D;

/// What the panel says where the story has nothing of its own to say about the level. The English words are the keys,
/// and stand where the text table has no line for them.
CUiText GetVerdict(bool bWon);

/// Once the level is over, draws how it ended and turns the time that is left into points. The panel fades in with
/// the screen that was played last, the level itself or the board of its interlude; that fade is stepped here.
void DrawEndPanel(CLevel2D& level, CLevel2D& played);
