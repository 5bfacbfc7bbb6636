/// Full-screen movies.
#pragma once

#include <string_view>

/// Plays "<assets><name>.mp4", with the game's clock stopped, until it ends or the player skips it. False when it
/// cannot be opened.
bool PlayMovie(std::string_view name);
