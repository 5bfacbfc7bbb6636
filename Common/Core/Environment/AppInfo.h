/// Who the product is, and where its files are.
#pragma once

#include "Common/Core/Strings/Text.h"

/// The game replaces these defaults from the manifest.
struct tagAPPINFO
{
    CText<256> szMaker = "QXR";
    CText<256> szCode = "QOVA";
    CText<256> szLib = "libQOVA.so";
    CText<256> szAssets = "KETL/Assets/";
    CText<256> szSupport = "support@example.com";
    CText<256> szTitle = "QOVA";
};

extern tagAPPINFO AppInfo;

/// Filled once during start-up.
extern CPath szPackagePath;
extern CPath szDataZipPath;
extern CPath szBaseDir;
extern CPath szLocalDir; ///< The per-user folder, ending in '/'.
extern CPath szLogPath;
extern CPath szCfgPath;
extern CPath szDumpPath;

/// Sets `szLocalDir`, and `OSEnv.szTag` when that is still empty. The folder itself is not created.
void BuildLocalDir();

/// The product's file in the per-user folder, as in `LocalFilePath(".log.txt")`; empty when the path is too long.
CPath LocalFilePath(std::string_view suffix);
