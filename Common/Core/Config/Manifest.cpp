/*
 * Looks a setting up by name, first among the meta-data of the manifest's activity, then among the
 * lines of the meta file. Each search reads its file anew and leaves the result in one shared
 * buffer, which the returned view points into.
 */
#include "Common/Core/Config/Manifest.h"

#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Strings/Strings.h"
#include "Platform/System/Disk.h"

#include <pugixml.hpp>

namespace
{
CText<1024> szMetaValue;

std::optional<std::string_view> FindInManifest(std::string_view name)
{
    const auto content = ReadDiskFile(GetManifestPath());
    pugi::xml_document document;
    if (!content || !document.load_buffer(content->data(), content->size()))
        return std::nullopt;

    const pugi::xml_node activity = document.child("manifest").child("application").child("activity");
    const pugi::xml_node entry =
        activity.find_child_by_attribute("meta-data", "android:name", std::string(name).c_str());
    szMetaValue = entry.attribute("android:value").value();
    // An empty value counts as absent, so `GetMetaValue` goes on to the meta file.
    return szMetaValue.Empty() ? std::nullopt : std::optional(szMetaValue.View());
}

std::optional<std::string_view> FindInMetaFile(std::string_view name)
{
    const std::string content = ReadDiskFile(META_FILE).value_or("");
    for (const std::string_view line : SplitTokens(content, "\r\n"))
    {
        if (!StartsWithNoCase(line, name))
            continue;
        szMetaValue = line;
        // "Key=abc" with a line break after it gives "abc" and an LF; as the last bytes of the
        // file it gives "abc" alone.
        if (line.data() + line.size() != content.data() + content.size())
            szMetaValue.Append('\n');
        // A last line that is just the name ends before the separator; the clamp makes that an
        // empty value, where `substr` would throw.
        return szMetaValue.View().substr(std::min(name.size() + 1, szMetaValue.Length()));
    }
    return std::nullopt;
}
} // namespace

CPath GetManifestPath()
{
    return JoinPath(OSEnv.szTag.Empty() ? AppInfo.szCode.View() : OSEnv.szTag.View(), "/Droid/AndroidManifest.xml");
}

std::optional<std::string_view> GetMetaValue(std::string_view name)
{
    const auto value = FindInManifest(name);
    return value ? value : FindInMetaFile(name);
}
