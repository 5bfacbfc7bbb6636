/// A language is a folder named by its code, with Texts.ini, Names.ini, Story.ini and Credits.txt in UTF-8.
#pragma once

#include "Tools/Baker/Bakery.h"

namespace Baker
{

/// Bakes the four files, and reports every text and conversation that English has and this language lacks.
void BakeLanguage(CBakery& bakery, const Path& folder);

/// Reports each of a scene's English item names that some other language does not translate.
void CheckItemNames(CBakery& bakery, const Path& scene, const std::vector<std::string>& names);

} // namespace Baker
