/// Scores as the files that the game plays, each named for its source.
#pragma once

#include "Tools/Baker/Bakery.h"

namespace Baker
{

/// A 16-bit mono WAV in "Data/Res/Sfx/".
void BakeSound(CBakery& bakery, const Path& file);

/// A stereo MP3 in the asset folder. Its header tells a decoder which samples are padding, so a loop has no gap.
void BakeMusic(CBakery& bakery, const Path& file);

} // namespace Baker
