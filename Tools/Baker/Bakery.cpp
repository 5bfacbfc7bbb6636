/*
 * Finds and reads sources and collects results. Adding files and reporting faults share one mutex,
 * so jobs may do both at once, while the plain getters take no lock and have to wait until the
 * threads have ended.
 */
#include "Tools/Baker/Bakery.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Baker
{

CBakery::CBakery(Path contentFolder) : content(std::move(contentFolder)) {}

std::vector<Path> CBakery::List(const Path& folder, std::string_view suffix) const
{
    std::vector<Path> entries;
    std::error_code missing;
    // With the error code, a missing folder gives an empty range instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(Source(folder), missing))
    {
        const std::string name = entry.path().filename();
        if (name.ends_with(suffix) && !name.starts_with('.'))
            entries.push_back(entry.path());
    }
    // Directory order depends on the file system; sorting makes it the same everywhere.
    std::ranges::sort(entries);
    return entries;
}

std::optional<std::string> CBakery::Read(const Path& file)
{
    const std::ifstream stream(file, std::ios::binary);
    if (!stream)
    {
        Error(file, "", "cannot be read");
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

void CBakery::Add(const std::string& name, std::string bytes)
{
    {
        // The lock ends with this block, because Error takes the same mutex, which cannot be
        // locked twice by one thread. The first file of a name is kept.
        const std::scoped_lock lock(mutex);
        if (files.try_emplace(name, std::move(bytes)).second)
            return;
    }
    Error(name, "", "is made by two sources");
}

void CBakery::Error(const Path& file, std::string_view element, std::string_view what)
{
    std::ostringstream line;
    line << file.string() << ": error: ";
    if (!element.empty())
        line << element << ": ";
    line << what;

    const std::scoped_lock lock(mutex);
    messages.push_back(line.str());
}

} // namespace Baker
