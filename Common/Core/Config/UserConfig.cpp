/*
 * Carries the settings of a configuration that is already loaded into the shared environment
 * state, and writes the configuration back to its path. `pConfig` must be set before either
 * function runs, as both dereference it.
 */
#include "Common/Core/Config/UserConfig.h"

#include "Common/Core/Config/Language.h"
#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Hooks.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Strings/Scanner.h"

std::unique_ptr<CIniFile> pConfig;

namespace
{
constexpr int32_t DEFAULT_SHADOW_SIZE = 8;

/// Nothing when the key is missing or empty.
std::optional<CText<16>> GetSetting(std::string_view key)
{
    CText<16> szValue;
    // A numbered key such as "3_LangID" is found under "LangID" too.
    if (pConfig->GetStringNoPrefix(CONFIG_SECTION, key, "", szValue.Buffer()) == 0)
        return std::nullopt;
    return szValue;
}

void ForceLanguage(const CText<16>& szCode)
{
    OSEnv.szLang = szCode;
    Log(LOG_STARTUP, "Forced language to %s", szCode.CStr());
    // An unknown code still replaces `szLang`, but the language index and the encoding keep their
    // earlier values.
    if (const auto index = FindLanguage(szCode))
    {
        OSEnv.dwLang = *index;
        OSEnv.szEncoding = szLangEncodings[*index];
        Log(LOG_STARTUP, "  Using encoding %s", OSEnv.szEncoding.CStr());
    }
}

uint32_t GetSize(std::string_view key, uint32_t dwDefault)
{
    return pConfig->GetInt(CONFIG_SECTION, key, static_cast<int32_t>(dwDefault));
}
} // namespace

void LoadUserConfig()
{
    if (const auto szSwitches = GetSetting("DIPSW"))
    {
        CScanner(*szSwitches).ReadHex(OSEnv.dwDIPSW);
        Log(LOG_NORMAL, "Read DIP switch 0x%08x", OSEnv.dwDIPSW);
    }
    if (const auto szCode = GetSetting("LangID"))
        ForceLanguage(*szCode);
    // Comes after the language, which may set an encoding of its own, so that an explicit encoding
    // wins.
    if (const auto szEncoding = GetSetting("Encoding"))
    {
        OSEnv.szEncoding = *szEncoding;
        Log(LOG_STARTUP, "Forced encoding to %s", szEncoding->CStr());
    }

    LoadTextureSwitches(*pConfig);
    // Without a key the main targets keep the size they already have, while the shadow targets go
    // to 8, whatever they held before.
    OSEnv.dwRTXSize = GetSize("RTXSize", OSEnv.dwRTXSize);
    OSEnv.dwRTYSize = GetSize("RTYSize", OSEnv.dwRTYSize);
    OSEnv.dwShadowRTXSize = GetSize("ShadowRTXSize", DEFAULT_SHADOW_SIZE);
    OSEnv.dwShadowRTYSize = GetSize("ShadowRTYSize", DEFAULT_SHADOW_SIZE);
}

void SaveUserConfig()
{
    // An empty configuration has nothing to write, which is no failure.
    if (!pConfig->SavePlain(szCfgPath) && !pConfig->IsEmpty())
        LogSaveFailure(szCfgPath);
}
