/*
 * Chooses the active language and loads its texts. `SetLanguage` comes first, as `LoadTexts`
 * builds the file name from the code it leaves in `OSEnv`. Language 0 is the fallback, both for an
 * unknown code and for texts that do not load.
 */
#include "Common/Core/Config/Language.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Hooks.h"
#include "Common/Core/Strings/Strings.h"

// The number of entries in use. The two tables below share one index, so they must be kept in
// step.
uint32_t dwLangCount = 12;
std::array<CText<16>, MAX_LANGUAGES> szLangCodes = {"en", "de", "fr", "it", "es", "pl",
                                                    "ru", "nl", "pt", "jp", "ko", "zh"};
std::array<CText<32>, MAX_LANGUAGES> szLangEncodings = {"windows-1252", "windows-1252", "windows-1252", "windows-1252",
                                                        "windows-1252", "windows-1250", "windows-1251", "windows-1252",
                                                        "windows-1252", "windows-1252", "windows-1252", "gb2312"};

std::unique_ptr<CIniFile> pTexts;

namespace
{
void ActivateLanguage(uint32_t dwIndex)
{
    OSEnv.dwLang = dwIndex;
    OSEnv.szLang = szLangCodes[dwIndex];
    OSEnv.szEncoding = szLangEncodings[dwIndex];
}

bool LoadActiveTexts()
{
    const char* szLang = OSEnv.szLang.CStr();
    // For `de`, a desktop tries `TextsdePC.ini` first and then `Textsde.ini`; other platforms try
    // only the second.
    return (IsDesktopPlatform() && pTexts->Load(CPath::Formatted("Data/Res/Cfg/Texts%sPC.ini", szLang))) ||
           pTexts->Load(CPath::Formatted("Data/Res/Cfg/Texts%s.ini", szLang));
}
} // namespace

std::optional<uint32_t> FindLanguage(std::string_view code)
{
    for (uint32_t i = 0; i < dwLangCount; ++i)
        if (EqualsNoCase(szLangCodes[i], code))
            return i;
    return std::nullopt;
}

void SetLanguage(std::string_view code)
{
    // Copied first: the code may lie in the table that the game is about to rewrite.
    OSEnv.szReqLang = code;
    ReadLanguageList();
    ActivateLanguage(FindLanguage(OSEnv.szReqLang).value_or(0));
}

void LoadTexts()
{
    pTexts = std::make_unique<CIniFile>();
    if (LoadActiveTexts())
        return;
    // Must precede the second attempt, which takes its file name from the language made active
    // here.
    ActivateLanguage(0);
    LoadActiveTexts();
}
