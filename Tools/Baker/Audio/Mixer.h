/// Plays a score into samples.
#pragma once

#include "Tools/Baker/Audio/Score.h"

namespace Baker
{

/// The left and the right channel, equally long, with samples from -1 to 1.
using Stereo = std::array<std::vector<float>, 2>;

/// A piece that loops is exactly as long as its bars, and what still rings at its end is heard at its start, so that
/// the joint cannot be heard. Any other piece runs until it has died away.
Stereo PlayScore(const tagSCORE& score);

} // namespace Baker
