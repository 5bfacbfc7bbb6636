/// The drawings that are not scenes: menus, the HUD, the map and the like, and sheets of single pictures.
#pragma once

#include "Tools/Baker/Bakery.h"

namespace Baker
{

/// Bakes the screen that the file is named for. Each layer is an item, with its role for a name; one whose role
/// holds "dummy" is only a rectangle. The match-3 screen, "M3", has roles of its own.
void BakeScreen(CBakery& bakery, const Path& file);

/// Bakes each layer, as large as it is on the canvas, into the texture that its role names.
void BakeSheet(CBakery& bakery, const Path& file);

} // namespace Baker
