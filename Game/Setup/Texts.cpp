/*
 * Looks texts up by key and composes what the screen shows. `LookupText` returns a pointer into
 * one of two static buffers, which a later call may overwrite; `Translate` copies the result, so
 * its text stays valid.
 */
#include "Game/Setup/Texts.h"

#include "Common/Core/Config/Language.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Hooks.h"
#include "Common/Core/Strings/Encoding.h"

const char* LookupText(std::string_view text, bool bUtf8)
{
    static CUiText szStored;
    static CUiText szConverted;

    // The key may be the previous result.
    const CUiText szKey = text;
    // The key is put in first, as the result for when there is no table.
    szStored = szKey;
    if (pTexts)
        pTexts->GetString(OSEnv.szLang, szKey, szKey, szStored.Buffer());
    if (!pTexts || pTexts->bUtf8 == bUtf8)
        return szStored.CStr();

    (bUtf8 ? CodePageToUtf8 : Utf8ToCodePage)(szStored, szConverted.Buffer());
    return szConverted.CStr();
}

CUiText Translate(std::string_view key)
{
    return LookupText(key, true);
}

CUiText FillPlaceholder(std::string_view text, std::string_view placeholder, std::string_view value)
{
    const size_t position = text.find(placeholder);
    // Without the placeholder `position` is `npos`, and this takes the whole text.
    CUiText szFilled = text.substr(0, position);
    if (position != std::string_view::npos)
    {
        szFilled.Append(value);
        szFilled.Append(text.substr(position + placeholder.size()));
    }
    return szFilled;
}

CUiText NumberText(uint32_t dwNumber)
{
    return CUiText::Formatted("%u", dwNumber);
}
