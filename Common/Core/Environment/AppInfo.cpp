/*
 * Holds the product's identity and paths, and composes the per-user folder from a system folder
 * and the product tag; file names in that folder build on the result.
 */
#include "Common/Core/Environment/AppInfo.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/Path.h"
#include "Platform/System/Folders.h"

tagAPPINFO AppInfo;

CPath szPackagePath;
CPath szDataZipPath;
CPath szBaseDir;
CPath szLocalDir;
CPath szLogPath;
CPath szCfgPath;
CPath szDumpPath;

namespace
{
std::string GetMakerFolder()
{
    if (const auto appData = GetAppDataFolder())
        return *appData + AppInfo.szMaker.CStr() + '/';
    const auto documents = GetDocumentsFolder();
    return documents ? *documents : GetTempFolder();
}
} // namespace

void BuildLocalDir()
{
    if (OSEnv.szTag.Empty())
        OSEnv.szTag = AppInfo.szCode;
    szLocalDir = JoinPath(GetMakerFolder(), OSEnv.szTag, "/");
}

CPath LocalFilePath(std::string_view suffix)
{
    // Without this test an unset folder would give a bare file name, relative to the working
    // folder.
    return szLocalDir.Empty() ? CPath() : JoinPath(szLocalDir, AppInfo.szCode, suffix);
}
