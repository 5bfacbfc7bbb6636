/// What every step of a bake shares: the folder of sources, the files made so far, and the complaints.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Baker
{

using Path = std::filesystem::path;

/// Baked files by their path below the program's folder. Those under "Data/" travel in the archive.
using FileMap = std::map<std::string, std::string>;

/// Steps on several threads may add files and complain at once; the results are read when all have ended.
class CBakery
{
public:
    explicit CBakery(Path contentFolder);

    /// The path of a source, given relative to the content folder.
    Path Source(const Path& name) const { return content / name; }
    /// The entries of a source folder whose names end in the suffix, sorted; none when the folder is missing.
    std::vector<Path> List(const Path& folder, std::string_view suffix = "") const;
    /// A whole file; one that cannot be read is an error.
    std::optional<std::string> Read(const Path& file);

    void Add(const std::string& name, std::string bytes);

    /// `element` says where in the file the fault lies: an id, a key, a line. It may be empty.
    void Error(const Path& file, std::string_view element, std::string_view what);

    bool Failed() const { return !messages.empty(); }
    const std::vector<std::string>& Messages() const { return messages; }
    const FileMap& Files() const { return files; }

private:
    Path content;
    std::mutex mutex;
    FileMap files;
    std::vector<std::string> messages;
};

} // namespace Baker
