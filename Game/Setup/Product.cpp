/*
 * Copies manifest values into the engine's globals: product names, platform word, feature switches
 * and languages. A value that the manifest lacks is read as an empty text, except the language
 * list, which is then left alone.
 */
#include "Game/Setup/Product.h"

#include "Common/Core/Config/Language.h"
#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Hooks.h"
#include "Common/Core/Strings/Scanner.h"
#include "Game/Setup/Settings.h"

namespace
{
constexpr size_t CODE_LENGTH = 4;

void ReadAppInfo()
{
    CScanner scanner(GetMetaLine("AppId").value_or(""));
    scanner.Read(AppInfo.szMaker).Read(AppInfo.szCode).Read(AppInfo.szSupport);
    if (std::string_view title; scanner.ReadLine(title))
        AppInfo.szTitle = title;

    // The tag takes the whole code before it is cut: with "ABCDEF" the library is "libABCDEF.so",
    // while `szCode` ends as "ABCD".
    OSEnv.szTag = AppInfo.szCode;
    AppInfo.szCode.Truncate(CODE_LENGTH);
    AppInfo.szLib.Format("lib%s.so", OSEnv.szTag.CStr());
    AppInfo.szAssets.Format("%s/Assets/", OSEnv.szTag.CStr());
}
} // namespace

void ReadAppId()
{
    if (OSEnv.szTag.Empty())
        ReadAppInfo();
    CScanner(GetMetaLine("Platform").value_or("")).ReadHex(OSEnv.dwPlatform);
}

void ReadFeatures()
{
    uint32_t dwFeatures = 0;
    CScanner(GetMetaLine("Features").value_or("")).ReadHex(dwFeatures);
    // Switches that are set already stay set.
    OSEnv.dwDIPSW |= dwFeatures;
}

void ReadLanguageList()
{
    const auto list = GetMetaLine("Languages");
    if (!list)
        return;
    dwLangCount = 0;
    for (const auto& [code, encoding] : SplitPairs(*list))
    {
        if (dwLangCount == MAX_LANGUAGES)
            break;
        szLangCodes[dwLangCount] = code;
        szLangEncodings[dwLangCount++] = encoding;
    }
}
