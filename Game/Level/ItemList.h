#pragma once

class CLevel2D;

/// Draws the items that are left to find as a row of words, pictures or shapes, which the player can drag sideways.
void DrawItemList(CLevel2D& level);
