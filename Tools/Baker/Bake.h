/// The whole bake: every source of the content folder into the files that the game reads.
#pragma once

#include "Tools/Baker/Bakery.h"

namespace Baker
{

/// Bakes all sources into the bakery, on as many threads as the machine has cores.
void BakeContent(CBakery& bakery);

} // namespace Baker
