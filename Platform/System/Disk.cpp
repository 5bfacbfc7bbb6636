#include "Platform/System/Disk.h"

#include "Platform/System/Descriptor.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
/// A folder's time stamp is too coarse to reveal a change this soon after the last one.
constexpr std::time_t SETTLE_SECONDS = 2;

struct tagLESSNOCASE
{
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

/// The names in a folder, kept so that a miss costs a `stat` and not a walk through the folder.
struct tagLISTING
{
    bool IsCurrent(const struct stat& info) const
    {
        return bSettled && changed.tv_sec == info.st_ctim.tv_sec && changed.tv_nsec == info.st_ctim.tv_nsec;
    }

    timespec changed{};
    bool bSettled = false;
    std::map<std::string, std::string, tagLESSNOCASE> spellings;
};

tagLISTING ListFolder(const char* szFolder, const struct stat& info)
{
    tagLISTING listing{info.st_ctim, std::time(nullptr) - info.st_ctim.tv_sec > SETTLE_SECONDS};
    const CHandle<DIR, closedir> pFolder(opendir(szFolder));
    while (const dirent* pEntry = pFolder ? readdir(pFolder.get()) : nullptr)
    {
        // Of several spellings the lowest wins, so that the order on disk does not matter.
        std::string& spelling = listing.spellings[pEntry->d_name];
        if (spelling.empty() || pEntry->d_name < spelling)
            spelling = pEntry->d_name;
    }
    return listing;
}

std::optional<std::string> FindInFolder(const std::string& folder, const std::string& name)
{
    static std::mutex mutex;
    static std::map<std::pair<dev_t, ino_t>, tagLISTING> listings;

    const char* szFolder = folder.empty() ? "." : folder.c_str();
    struct stat info;
    if (stat(szFolder, &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;

    const std::scoped_lock lock(mutex);
    tagLISTING& listing = listings[{info.st_dev, info.st_ino}];
    if (!listing.IsCurrent(info))
        listing = ListFolder(szFolder, info);
    const auto found = listing.spellings.find(name);
    return found == listing.spellings.end() ? std::nullopt : std::optional(found->second);
}

bool Exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

struct tagSPELLING
{
    std::string path;
    bool bExists = false;
};

/// Spells as much of the path as exists the way the disk does, and leaves the rest as it is.
tagSPELLING Respell(std::string_view path)
{
    if (std::string exact(path); Exists(exact))
        return {std::move(exact), true};

    const size_t nameStart = path.rfind('/') + 1;
    const std::string name(path.substr(nameStart));
    tagSPELLING folder{std::string(path.substr(0, nameStart)), true};
    if (nameStart > 1)
    {
        folder = Respell(path.substr(0, nameStart - 1));
        folder.path += '/';
    }

    const bool bRespelled = !path.starts_with(folder.path);
    if (folder.bExists && bRespelled && Exists(folder.path + name))
        return {folder.path + name, true};
    const auto spelling = folder.bExists ? FindInFolder(folder.path, name) : std::nullopt;
    return {folder.path + spelling.value_or(name), spelling.has_value()};
}

bool WriteAndSync(const std::string& path, std::span<const uint8_t> data)
{
    const CDescriptor file(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    return file && WriteAll(file.Get(), data.data(), data.size()) && fsync(file.Get()) == 0;
}

/// Makes a rename inside the file's folder last.
void SyncFolderOf(const std::string& path)
{
    if (const CDescriptor folder((path.substr(0, path.rfind('/') + 1) + '.').c_str(), O_RDONLY); folder)
        fsync(folder.Get());
}

/// Whether a failed open says that there is no such file, rather than that the one there cannot be had.
bool IsMissing(int iError)
{
    return iError == ENOENT || iError == ENOTDIR;
}

tagDISKFILEID IdOf(const struct stat& info)
{
    return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

bool StandsFor(const std::string& path, const tagDISKFILEID& fileId)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && IdOf(info) == fileId;
}

/// The errors of a file system that cannot do what was asked at all, as FAT, CIFS and many FUSE ones answer a rename
/// that must not replace, or a hard link.
bool IsNotSupported(int iError)
{
    return iError == EINVAL || iError == ENOSYS || iError == EOPNOTSUPP || iError == EPERM;
}

bool CopyAll(int iFrom, int iTo)
{
    char buffer[0x10000];
    for (;;)
    {
        const ssize_t count = read(iFrom, buffer, sizeof(buffer));
        if (count == 0)
            return true;
        if ((count < 0 && errno != EINTR) || (count > 0 && !WriteAll(iTo, buffer, count)))
            return false;
    }
}

/// The bytes of the file that the path stands for, in a file of the new name that nothing else had.
bool CopyToNewFile(const std::string& from, const std::string& to, const tagDISKFILEID& fileId)
{
    const CDescriptor source(from.c_str(), O_RDONLY);
    struct stat info;
    if (!source || fstat(source.Get(), &info) != 0 || IdOf(info) != fileId)
        return false;
    const CDescriptor copy(to.c_str(), O_WRONLY | O_CREAT | O_EXCL, info.st_mode & 0777);
    if (!copy)
        return false;
    if (CopyAll(source.Get(), copy.Get()) && fsync(copy.Get()) == 0)
        return true;
    unlink(to.c_str());
    return false;
}
} // namespace

tagDISKOPEN CDiskFile::Open(std::string_view path)
{
    const auto found = FindOnDisk(path);
    struct stat info;
    if (!found)
        return {};
    if (stat(found->c_str(), &info) != 0)
        return {.bRefused = !IsMissing(errno)};
    if (!S_ISREG(info.st_mode))
        return {};

    tagDISKOPEN opened{.foundId = IdOf(info)};
    CDiskFile file;
    file.pStream.reset(std::fopen(found->c_str(), "rbe"));
    if (!file.pStream || fstat(fileno(file.pStream.get()), &info) != 0)
    {
        opened.bRefused = !IsMissing(errno);
        return opened;
    }
    file.qwSize = info.st_size;
    opened.foundId = IdOf(info);
    opened.file = std::move(file);
    return opened;
}

size_t CDiskFile::ReadAt(uint64_t qwOffset, std::span<uint8_t> out)
{
    if (out.empty() || fseeko(pStream.get(), static_cast<off_t>(qwOffset), SEEK_SET) != 0)
        return 0;
    return std::fread(out.data(), 1, out.size(), pStream.get());
}

std::optional<std::string> FindOnDisk(std::string_view path)
{
    tagSPELLING spelling = Respell(path);
    return spelling.bExists ? std::optional(std::move(spelling.path)) : std::nullopt;
}

std::string SpellAsOnDisk(std::string_view path)
{
    return Respell(path).path;
}

std::optional<std::string> ReadDiskFile(std::string_view path)
{
    auto file = CDiskFile::Open(path).file;
    if (!file)
        return std::nullopt;
    std::string content(file->GetSize(), '\0');
    if (file->ReadAt(0, {reinterpret_cast<uint8_t*>(content.data()), content.size()}) != content.size())
        return std::nullopt;
    return content;
}

bool WriteDiskFile(std::string_view path, std::span<const uint8_t> data)
{
    const tagSPELLING target = Respell(path);
    if (path.empty() || (target.bExists && access(target.path.c_str(), W_OK) != 0))
        return false;

    const std::string temporary = target.path + ".tmp";
    if (!WriteAndSync(temporary, data) || std::rename(temporary.c_str(), target.path.c_str()) != 0)
    {
        unlink(temporary.c_str());
        return false;
    }
    SyncFolderOf(target.path);
    return true;
}

bool AppendDiskFile(const char* szPath, std::string_view text)
{
    const CDescriptor file(szPath, O_WRONLY | O_CREAT | O_APPEND);
    return file && WriteAll(file.Get(), text.data(), text.size());
}

void DeleteDiskFile(std::string_view path)
{
    if (const auto found = FindOnDisk(path))
        unlink(found->c_str());
}

bool RenameDiskFile(std::string_view from, std::string_view to, const tagDISKFILEID& fileId)
{
    const auto found = FindOnDisk(from);
    const tagSPELLING target = Respell(to);
    if (!found || target.bExists || !StandsFor(*found, fileId))
        return false;
    if (renameat2(AT_FDCWD, found->c_str(), AT_FDCWD, target.path.c_str(), RENAME_NOREPLACE) == 0)
    {
        // Another file may have taken the old name between the look and the rename; it goes back.
        if (!StandsFor(target.path, fileId))
        {
            renameat2(AT_FDCWD, target.path.c_str(), AT_FDCWD, found->c_str(), RENAME_NOREPLACE);
            return false;
        }
    }
    else
    {
        // Some file systems cannot refuse to replace in a rename; a link can, and a new file always can.
        if (!IsNotSupported(errno))
            return false;
        if (link(found->c_str(), target.path.c_str()) == 0)
        {
            // As with the rename: the link may have been made to a file that took the old name since the look.
            if (!StandsFor(target.path, fileId))
            {
                unlink(target.path.c_str());
                return false;
            }
        }
        else if (!IsNotSupported(errno) || !CopyToNewFile(*found, target.path, fileId))
        {
            return false;
        }
        if (StandsFor(*found, fileId))
            unlink(found->c_str());
    }
    SyncFolderOf(target.path);
    return true;
}

bool CreateFolder(std::string_view path)
{
    const tagSPELLING folder = Respell(path);
    struct stat info;
    if (folder.bExists)
        return stat(folder.path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    return mkdir(folder.path.c_str(), 0777) == 0;
}
