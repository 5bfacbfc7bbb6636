/// Loaded into a program before the C library, it makes the disk fail as some disks and file systems do, so that the
/// program can be tried against them from outside. The environment says what fails:
///
///   DISK_FAULT_FILE   the file name (without its folder) whose opens and reads fail
///   DISK_FAULT_OPEN   the error with which opening that file for reading fails, such as EIO or EACCES
///   DISK_FAULT_READ   the error with which reading it fails, or "short" for a read that stops halfway
///   DISK_FAULT_LINKS  the error with which renames that never replace and hard links fail, as on FAT, CIFS and many
///                     FUSE file systems: EINVAL, ENOSYS, EOPNOTSUPP or EPERM
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace
{
constexpr std::pair<std::string_view, int> ERRORS[] = {
    {"EIO", EIO},       {"EACCES", EACCES},         {"EINVAL", EINVAL},
    {"ENOSYS", ENOSYS}, {"EOPNOTSUPP", EOPNOTSUPP}, {"EPERM", EPERM},
};

/// 0 where the variable asks for no error.
int ErrorOf(const char* szVariable)
{
    const char* szName = std::getenv(szVariable);
    for (const auto& [name, iError] : ERRORS)
        if (szName && name == szName)
            return iError;
    return 0;
}

bool IsFaultyFile(const char* szPath)
{
    const char* szName = std::getenv("DISK_FAULT_FILE");
    const char* szSlash = std::strrchr(szPath, '/');
    return szName && std::strcmp(szSlash ? szSlash + 1 : szPath, szName) == 0;
}

template <typename TFunction>
TFunction* Next(const char* szName)
{
    return reinterpret_cast<TFunction*>(dlsym(RTLD_NEXT, szName));
}

/// The streams of the faulty file that are open.
std::array<FILE*, 16> aFaultyStreams{};

/// A new stream may have the place of one that was closed.
void Track(FILE* pStream, bool bFaulty)
{
    std::ranges::replace(aFaultyStreams, pStream, nullptr);
    if (const auto pFree = std::ranges::find(aFaultyStreams, nullptr); bFaulty && pFree != aFaultyStreams.end())
        *pFree = pStream;
}

bool IsFaulty(FILE* pStream)
{
    return std::ranges::find(aFaultyStreams, pStream) != aFaultyStreams.end();
}

FILE* OpenStream(const char* szNext, const char* szPath, const char* szMode)
{
    const bool bFaulty = szPath && szMode && IsFaultyFile(szPath) && std::strchr(szMode, 'r');
    if (const int iError = bFaulty ? ErrorOf("DISK_FAULT_OPEN") : 0)
    {
        errno = iError;
        return nullptr;
    }
    FILE* pStream = Next<FILE*(const char*, const char*)>(szNext)(szPath, szMode);
    if (pStream)
        Track(pStream, bFaulty);
    return pStream;
}

bool AreLinksRefused()
{
    if (const int iError = ErrorOf("DISK_FAULT_LINKS"))
    {
        errno = iError;
        return true;
    }
    return false;
}
} // namespace

extern "C"
{
    FILE* fopen(const char* szPath, const char* szMode)
    {
        return OpenStream("fopen", szPath, szMode);
    }

    FILE* fopen64(const char* szPath, const char* szMode)
    {
        return OpenStream("fopen64", szPath, szMode);
    }

    size_t fread(void* pBuffer, size_t size, size_t count, FILE* pStream)
    {
        const auto next = Next<size_t(void*, size_t, size_t, FILE*)>("fread");
        const char* szFault = IsFaulty(pStream) ? std::getenv("DISK_FAULT_READ") : nullptr;
        if (szFault && std::strcmp(szFault, "short") == 0)
            return next(pBuffer, size, count / 2, pStream);
        if (const int iError = szFault ? ErrorOf("DISK_FAULT_READ") : 0)
        {
            errno = iError;
            return 0;
        }
        return next(pBuffer, size, count, pStream);
    }

    int renameat2(int iFromFolder, const char* szFrom, int iToFolder, const char* szTo, unsigned flags)
    {
        if ((flags & RENAME_NOREPLACE) && AreLinksRefused())
            return -1;
        return Next<int(int, const char*, int, const char*, unsigned)>("renameat2")(iFromFolder, szFrom, iToFolder,
                                                                                    szTo, flags);
    }

    int link(const char* szFrom, const char* szTo)
    {
        return AreLinksRefused() ? -1 : Next<int(const char*, const char*)>("link")(szFrom, szTo);
    }

    int linkat(int iFromFolder, const char* szFrom, int iToFolder, const char* szTo, int iFlags)
    {
        if (AreLinksRefused())
            return -1;
        return Next<int(int, const char*, int, const char*, int)>("linkat")(iFromFolder, szFrom, iToFolder, szTo,
                                                                            iFlags);
    }
}
