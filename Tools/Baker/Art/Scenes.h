/// Hidden-object scenes: one drawing becomes the planes, the findable items and the Level.ini of a level.
#pragma once

#include "Tools/Baker/Art/ScreenFolder.h"

namespace Baker
{

/// The screen that the game loads for a scene's number: "H03".
std::string SceneScreenName(int iScene);

/// The file's name begins with the scene's number. Docs/Content.md lists the layers that a scene may have.
void BakeScene(CBakery& bakery, const Path& file);

} // namespace Baker
