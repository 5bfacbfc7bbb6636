/*
 * Turns the raw item names of a level into words to show: prefixes go first, then the rest is
 * looked up in the names file of the active language and capitalised. LoadItemNames has to run
 * before a name is translated, since the lookup goes through pNamesIni.
 */
#include "Game/Screen/ItemNames.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Game/Screen/LevelItem.h"

std::unique_ptr<CIniFile> pNamesIni;

namespace
{
std::string_view WithoutPrefix(std::string_view name)
{
    const size_t separator = name.find('_');
    return separator == std::string_view::npos ? name : name.substr(separator + 1);
}
} // namespace

void LoadItemNames()
{
    pNamesIni = std::make_unique<CIniFile>(CPath::Formatted("Data/Res/Cfg/Names%s.ini", OSEnv.szLang.CStr()));
}

size_t MakeItemDisplayName(tagLEVELITEM& item)
{
    item.szText = WithoutPrefix(WithoutPrefix(item.szName));
    for (char& c : item.szText.Chars())
        c = c == '_' ? ' ' : ToLower(c);
    return item.szText.Length();
}

void TranslateItemName(tagLEVELITEM& item)
{
    MakeItemDisplayName(item);
    // A copy, because the lookup writes into szText. The key is also the default, so a name
    // without a translation shows its own display text.
    const CPath szKey = item.szText;
    pNamesIni->GetString(OSEnv.szLang, szKey, szKey, item.szText.Buffer());
    CapitalizeWords(item.szText);
}

void CapitalizeWords(CPath& szText)
{
    char previous = ' ';
    for (char& c : szText.Chars())
    {
        if (c == '_')
            c = ' ';
        c = previous == ' ' ? ToUpper(c) : ToLower(c);
        previous = c;
    }
    // When nothing but spaces is left, find_last_not_of gives npos, and npos + 1 wraps to 0, which
    // empties the text.
    szText.Truncate(szText.View().find_last_not_of(' ') + 1);
}
