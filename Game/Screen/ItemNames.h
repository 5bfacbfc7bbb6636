/// From an item's name in a Level.ini to the words that the player reads.
#pragma once

#include "Common/Core/Files/IniFile.h"

#include <memory>

struct tagLEVELITEM;

/// The items' names in the active language, by their display text.
extern std::unique_ptr<CIniFile> pNamesIni;

void LoadItemNames();

/// Makes `szText` from `szName`, in lower case and without up to two prefixes: "07_shelf_Tea_pot" reads "tea pot".
/// Returns its length.
size_t MakeItemDisplayName(tagLEVELITEM& item);

/// Makes `szText` anew, in the active language and capitalised.
void TranslateItemName(tagLEVELITEM& item);

/// "red_apple" becomes "Red Apple".
void CapitalizeWords(CPath& szText);
