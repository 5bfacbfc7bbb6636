#pragma once

#include "Game/Setup/Texts.h"

class CLevel2D;

/// What the panel says where the story has nothing of its own to say about the level. The English words are the keys,
/// and stand where the text table has no line for them.
CUiText GetVerdict(bool bWon);

/// Once the level is over, draws how it ended and turns the time that is left into points, a second a frame. The
/// panel fades in with the screen that was played last, the level itself or the board of its interlude; that fade is
/// stepped here.
void DrawEndPanel(CLevel2D& level, CLevel2D& played);
/// The points for the time that the panel has not yet counted.
uint32_t GetTimeBonus(const CLevel2D& level);
/// All of them at once: a won level that is left before its panel has counted to the end scores as one that is waited
/// for.
void PayTimeBonus(CLevel2D& level);
