/*
 * Takes each folder from an absolute path in an environment variable, creates it when missing and
 * hands it out only if a directory is there afterwards. The data folder falls back from
 * XDG_DATA_HOME to HOME, the temporary one to /tmp/.
 */
#include "Platform/System/Folders.h"

#include <cstdlib>
#include <filesystem>

namespace
{
/// The folder that an environment variable names, with a path below it. A relative one does not count.
std::optional<std::string> FolderFromEnvironment(const char* szVariable, std::string_view below = {})
{
    const char* szValue = std::getenv(szVariable);
    if (!szValue || szValue[0] != '/')
        return std::nullopt;

    // The empty last part adds the closing slash: /home/a with "Documents" becomes
    // /home/a/Documents/.
    const std::filesystem::path folder = std::filesystem::path(szValue) / below / "";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // An error of the creation needs no check of its own, since this test decides.
    return std::filesystem::is_directory(folder, error) ? std::optional(folder.string()) : std::nullopt;
}
} // namespace

std::optional<std::string> GetAppDataFolder()
{
    const auto folder = FolderFromEnvironment("XDG_DATA_HOME");
    return folder ? folder : FolderFromEnvironment("HOME", ".local/share");
}

std::optional<std::string> GetDocumentsFolder()
{
    return FolderFromEnvironment("HOME", "Documents");
}

std::string GetTempFolder()
{
    return FolderFromEnvironment("TMPDIR").value_or("/tmp/");
}
