/// The file layer: one namespace over folders and zip archives, for the main thread only.
#pragma once

#include "Common/Core/Files/ZipArchive.h"
#include "Common/Core/Lists/List.h"
#include "Common/Core/Memory/Memory.h"
#include "Platform/System/Disk.h"

/// The sources, in the order they are searched.
constexpr uint32_t XF_SOURCE_PATH = 0x01;
constexpr uint32_t XF_SOURCE_BASE = 0x02;
constexpr uint32_t XF_SOURCE_LOCAL = 0x04;
constexpr uint32_t XF_SOURCE_PACKAGE = 0x08;
constexpr uint32_t XF_SOURCE_DATA_ZIP = 0x10;
constexpr uint32_t XF_SOURCE_ALL = 0x1f;

constexpr int32_t XF_SEEK_START = 0;
constexpr int32_t XF_SEEK_CURRENT = 1;
constexpr int32_t XF_SEEK_END = 2;

/// An open file: on disk, inside an archive, or being built in memory.
struct tagXF
{
    std::optional<CDiskFile> pFile;
    std::shared_ptr<CZipArchive> pArchive;
    uint32_t dwEntry = 0; ///< The index inside `pArchive`.
    uint32_t dwSize = 0;
    uint32_t dwPos = 0;
    bool bMemory = false;
    bool bFlushed = false;
    uint8_t* pData = nullptr; ///< The whole file, once it is held in a `tagXFC`.
    uint32_t dwCapacity = 0;
    CPath szName;                        ///< The path or entry that was opened.
    std::optional<tagDISKFILEID> diskId; ///< Of a disk file.
    bool bRefused = false;               ///< Found on disk, where the system would not open it.
    tagXF* pPrev = nullptr;
    tagXF* pNext = nullptr;
};

/// A whole-file buffer, shared by the open files of one name.
struct tagXFC
{
    CMemBlock pData;
    uint32_t dwSize = 0;
    int32_t nRefs = 0;
    tagXFC* pPrev = nullptr;
    tagXFC* pNext = nullptr;
};

/// What reading a whole file found.
struct tagFILEREAD
{
    CMemBlock pData;          ///< No block for a missing or empty file, nor for one that could not be read.
    bool bUnreadable = false; ///< The file is there, but the system or the memory would not give all its bytes.
    std::optional<tagDISKFILEID> diskId; ///< The disk file that was found, read or not, where the system tells.
};

/// Names compare without regard to case and may use either separator. A path of 260 characters or more names nothing.
class CXFile : CPinned
{
public:
    /// An empty path leaves that archive out.
    CXFile(std::string_view packagePath, std::string_view dataZipPath);
    ~CXFile();

    void SetBaseDir(std::string_view folder) { szBaseDir = folder; }
    std::string_view GetBaseDir() const { return szBaseDir; }
    bool HasDataZip() const { return pDataZip != nullptr; }
    /// Puts another archive in the place of "Data.zip"; an empty path only closes it.
    bool OpenDataZip(std::string_view path);

    /// The layer owns the record until `Close`; `CFileHandle` does the closing.
    tagXF* Open(std::string_view path, bool bReadAll = false);
    /// A file in memory that reaches the disk when it is closed. A capacity of 0 reserves 256 MiB.
    tagXF* Create(std::string_view path, uint32_t dwCapacity = 0);
    /// False when a memory file could not be written.
    bool Close(tagXF* pFile, bool bSkipFlush = false);

    /// Both return the bytes copied.
    uint32_t Read(tagXF& file, std::span<uint8_t> out);
    uint32_t Write(tagXF& file, std::span<const uint8_t> data);
    /// Returns the new position. Past its end a memory file grows by zeros; any other file stops there.
    uint32_t Seek(tagXF& file, int64_t liOffset, int32_t iOrigin);
    static uint32_t GetPosition(const tagXF* pFile) { return pFile ? pFile->dwPos : 0; }
    static uint32_t GetFileSize(const tagXF* pFile) { return pFile ? pFile->dwSize : 0; }

    /// No block when the file is missing, empty or unreadable.
    CMemBlock ReadAll(std::string_view path) { return ReadWholeFile(path).pData; }
    /// The same, telling a file that is there but cannot be read from a missing one.
    tagFILEREAD ReadWholeFile(std::string_view path);
    /// The file's length; nothing when it is missing, unreadable or larger than the buffer.
    std::optional<uint32_t> ReadInto(std::string_view path, std::span<uint8_t> out);
    uint32_t GetSize(std::string_view path);
    /// Only for a file that is found inside an archive.
    std::optional<tagZIPENTRY> Stat(std::string_view path, bool bCaseSensitive = false);
    /// From any source to the disk.
    bool CopyFile(std::string_view source, std::string_view destination);
    /// Replaces a file on disk as a whole, or leaves it as it was.
    static bool WriteBuffer(std::string_view path, std::span<const uint8_t> data);

    /// Both return the length.
    static size_t ToForwardSlashes(std::span<char> path);
    static size_t ToBackSlashes(std::span<char> path);

    uint32_t dwSources = XF_SOURCE_ALL;
    bool bMirror = false; ///< Copy each opened file below "Mirror/", to learn which files a run needs.

private:
    /// The first source that has the file fills the record. Where none has it, a disk file that the system would not
    /// open fills it as refused.
    bool Locate(tagXF& file, const CPath& szPath) const;
    tagXF* Adopt(tagXF&& found, const CPath& szPath, bool bReadAll);
    bool AcquireBuffer(tagXF& file, uint32_t dwSize);
    void ReleaseBuffer(tagXF& file);
    bool GrowBuffer(tagXF& file, uint64_t qwCapacity);
    bool LoadWhole(tagXF& file);
    tagXFC* FindBuffer(const tagXF& file) const;
    void Mirror(std::string_view path, std::string_view openedName);

    CPath szBaseDir;
    std::shared_ptr<CZipArchive> pPackageZip;
    std::shared_ptr<CZipArchive> pDataZip;
    uint32_t dwZipFlags = 0;
    CLL<tagXF> llFiles;
    CLL<tagXFC> llBuffers;
};

extern std::unique_ptr<CXFile> pXFile;

bool FileExists(std::string_view path);

/// Writes a memory file to disk unless it is unchanged since the last time. Returns the bytes it has there.
std::optional<uint32_t> FlushFile(tagXF& file);

/// The C library's stream calls over `pXFile`, for the font library. Only reading modes open.
tagXF* OpenStreamFile(std::string_view path, std::string_view mode);
uint32_t SeekStreamFile(tagXF* pFile, int64_t liOffset, int32_t iOrigin);
uint32_t TellStreamFile(const tagXF* pFile);
/// Returns bytes, not items.
uint32_t ReadStreamFile(void* pBuffer, size_t size, size_t count, tagXF* pFile);
void CloseStreamFile(tagXF* pFile);

using CFileHandle = CHandle<tagXF, CloseStreamFile>;
