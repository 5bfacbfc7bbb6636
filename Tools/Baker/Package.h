/// Puts the baked files where the game looks for them.
#pragma once

#include "Tools/Baker/Bakery.h"

namespace Baker
{

/// The game's asset prefix: the folder of the archive, the music and the icon.
inline const std::string ASSET_FOLDER = "QOVA/Assets/";

/// Writes the files under "Data/" into "Data.zip" and the others as they are, all below the program's folder.
/// The same files always give the same archive.
void WritePackage(CBakery& bakery, const Path& folder);

} // namespace Baker
