/// A found item swells, sparkles and shrinks out of the scene. Only then does it count toward the win.
#pragma once

class CLevel2D;
struct tagLEVELITEM;

void StartTakeItem(tagLEVELITEM& item);
/// Draws one frame of the take, and ends it when it has run its course.
void UpdateTakeItem(CLevel2D& level, tagLEVELITEM& item);
/// Does nothing unless the item is being taken.
void EndTakeItem(CLevel2D& level, tagLEVELITEM& item);
