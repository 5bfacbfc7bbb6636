/*
 * Cuts paths into folder, name and extension, joins pieces, and builds on both to create folders
 * and name new files. The cutting functions return views into the caller's text, which must
 * outlive them. `JoinPath` returns a path of its own, and an empty result means failure, to be
 * checked before anything is appended to it.
 */
#include "Common/Core/Files/Path.h"

#include "Common/Core/Maths/Random.h"
#include "Platform/System/Clock.h"
#include "Platform/System/Disk.h"

#include <algorithm>

namespace
{
/// How many damaged files may be put aside within one second.
constexpr uint32_t MAX_DAMAGED_COPIES = 100;
} // namespace

std::string_view FolderOf(std::string_view path)
{
    // Without a separator, `npos + 1` wraps round to 0, which gives the empty folder.
    return path.substr(0, path.find_last_of("/\\") + 1);
}

std::string_view FileNameOf(std::string_view path)
{
    return path.substr(FolderOf(path).size());
}

std::string_view ExtensionOf(std::string_view path)
{
    const std::string_view name = FileNameOf(path);
    // Only the file name is searched, so "a.b/c" has no extension; `npos` is cut down to the
    // name's length, which yields an empty view.
    return name.substr(std::min(name.rfind('.'), name.size()));
}

std::string_view WithoutExtension(std::string_view path)
{
    return path.substr(0, path.size() - ExtensionOf(path).size());
}

CPath JoinPath(std::string_view first, std::string_view second, std::string_view third)
{
    CPath szPath;
    if (!szPath.Assign(first) || !szPath.Append(second) || !szPath.Append(third))
        return {};
    std::ranges::replace(szPath.Chars(), '\\', '/');
    return szPath;
}

bool CreateDirectoryChain(std::string_view path)
{
    if (path.size() >= MAX_PATH)
        return false;
    const CPath szPath = JoinPath(path);
    const std::string_view folders = szPath;
    // Starting at 1 passes over a leading '/'. For "a/b/c.txt" this creates "a", then "a/b"; what
    // follows the last '/' is taken for a file name.
    for (size_t end = folders.find('/', 1); end != std::string_view::npos; end = folders.find('/', end + 1))
        if (!CreateFolder(folders.substr(0, end)))
            return false;
    return true;
}

CText<33> MakeTimestampName()
{
    const std::tm now = GetLocalTime();
    auto szName = CText<33>::Formatted("%04d%02d%02d%02d%02d%02d__", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday,
                                       now.tm_hour, now.tm_min, now.tm_sec);
    for (int i = 0; i < 4; ++i)
        szName.Format("%s%04x", szName.CStr(), Rand());
    return szName;
}

std::optional<CPath> PutDamagedFileAside(std::string_view path, const tagDISKFILEID& fileId)
{
    const std::tm now = GetLocalTime();
    const auto szStamp = CText<32>::Formatted(".%04d-%02d-%02d_%02d%02d%02d", now.tm_year + 1900, now.tm_mon + 1,
                                              now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    for (uint32_t dwCopy = 1; dwCopy <= MAX_DAMAGED_COPIES; ++dwCopy)
    {
        const auto szNumber = dwCopy == 1 ? CText<16>() : CText<16>::Formatted("_%u", dwCopy);
        const CPath szAside = JoinPath(path, szStamp, CText<24>::Formatted("%s.bad", szNumber.CStr()));
        if (szAside.Empty())
            return std::nullopt;
        // The first free name settles the outcome, even if the rename fails; only a taken name
        // moves on to "_2", "_3" and so on.
        if (!FindOnDisk(szAside))
            return RenameDiskFile(path, szAside, fileId) ? std::optional(szAside) : std::nullopt;
    }
    return std::nullopt;
}
