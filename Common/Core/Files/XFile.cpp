/*
 * Opens files by name from folders and archives, and keeps a list of open records and a list of
 * whole-file buffers. `Locate` fills a loose record from the first source that has the name, and
 * `Adopt` moves it into the list, where it stays until `Close`. Disk files are read in place
 * unless they were loaded whole, archive entries are unpacked into a buffer on first read, and
 * memory files live in a buffer that `FlushFile` writes out. Buffers are counted by reference and
 * found again by their data address, so `pData` and the buffer list must change together.
 */
#include "Common/Core/Files/XFile.h"

#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Strings/Strings.h"

#include <algorithm>

std::unique_ptr<CXFile> pXFile;

namespace
{
constexpr uint32_t DEFAULT_CAPACITY = 0x10000000;

// A null result is no error for the layer: `OpenInArchive` finds nothing in it, and the search
// goes on.
std::shared_ptr<CZipArchive> OpenArchive(std::string_view path)
{
    if (path.empty())
        return nullptr;
    std::shared_ptr<CZipArchive> pArchive = CZipArchive::Open(JoinPath(path));
    if (!pArchive)
        Log(LOG_NORMAL, "Could NOT open %s!", CPath(path).CStr());
    return pArchive;
}

/// A disk file that is there but that the system will not open is noted in `refused`, the first one only, so that a
/// later source may still have the file.
bool OpenOnDisk(tagXF& file, tagXF& refused, const CPath& szPath)
{
    tagDISKOPEN disk = CDiskFile::Open(szPath);
    if (disk.bRefused && !refused.bRefused)
    {
        refused.bRefused = true;
        refused.diskId = disk.foundId;
        refused.szName = szPath;
    }
    // Sizes and positions are kept in 32 bits, so a larger file counts as not found here and a
    // later source may still supply the name.
    if (!disk.file || disk.file->GetSize() > UINT32_MAX)
        return false;
    file.dwSize = static_cast<uint32_t>(disk.file->GetSize());
    file.pFile = std::move(disk.file);
    file.diskId = disk.foundId;
    file.szName = szPath;
    return true;
}

bool OpenInArchive(tagXF& file, const std::shared_ptr<CZipArchive>& pArchive, const CPath& szEntry, uint32_t dwFlags)
{
    const auto index = pArchive ? pArchive->Find(szEntry, dwFlags) : std::nullopt;
    const auto entry = index ? pArchive->Stat(*index) : std::nullopt;
    if (!entry)
        return false;
    // The record shares ownership, so its entry index stays usable after `OpenDataZip` has put
    // another archive in the layer.
    file.pArchive = pArchive;
    file.dwEntry = *index;
    file.dwSize = entry->dwSize;
    file.szName = szEntry;
    return true;
}

/// Fills a buffer of the file's size from the disk or the archive.
bool ReadWhole(tagXF& file, std::span<uint8_t> out)
{
    // A short read from disk counts as failure. The record's own position is neither used nor
    // moved.
    return file.pArchive ? file.pArchive->Extract(file.dwEntry, out) : file.pFile->ReadAt(0, out) == out.size();
}

/// The name's place below the mirror folder, which neither ".." nor a leading '/' can leave.
CPath MirrorPathOf(std::string_view name)
{
    // "../a/b" becomes "Mirror/__/a/b". The result is empty when the path grows too long.
    std::string path = "Mirror";
    for (const std::string_view part : SplitTokens(name, "/"))
        path.append("/").append(part == ".." ? "__" : part);
    return JoinPath(path);
}

/// Owns an open file of a layer that need not be `pXFile`.
auto Scoped(CXFile& layer, tagXF* pFile)
{
    // The layer is captured by reference and so must outlive the handle.
    const auto close = [&layer](tagXF* pOpen) { layer.Close(pOpen); };
    return std::unique_ptr<tagXF, decltype(close)>(pFile, close);
}

auto OpenScoped(CXFile& layer, std::string_view path)
{
    return Scoped(layer, layer.Open(path));
}
} // namespace

CXFile::CXFile(std::string_view packagePath, std::string_view dataZipPath)
{
    Log(LOG_NORMAL, "CXFile::CXFile(%s, %s)", CPath(packagePath).CStr(), CPath(dataZipPath).CStr());
    pPackageZip = OpenArchive(packagePath);
    pDataZip = OpenArchive(dataZipPath);
}

CXFile::~CXFile()
{
    // `Close` removes the head each time, which ends the loop. Memory files that are still open
    // are written to disk here.
    while (llFiles.pHead)
        Close(llFiles.pHead);
}

bool CXFile::OpenDataZip(std::string_view path)
{
    pDataZip = OpenArchive(path);
    return HasDataZip();
}

tagXF* CXFile::Open(std::string_view path, bool bReadAll)
{
    const CPath szPath = JoinPath(path);
    tagXF found;
    // A refused file looks the same as a missing one to callers of `Open`; `ReadWholeFile` tells
    // them apart.
    if (szPath.Empty() || !Locate(found, szPath) || found.bRefused)
        return nullptr;
    return Adopt(std::move(found), szPath, bReadAll);
}

tagXF* CXFile::Create(std::string_view path, uint32_t dwCapacity)
{
    tagXF* pFile = llFiles.AddNew();
    if (!pFile)
        return nullptr;
    pFile->szName = JoinPath(path);
    // This must be set before `AcquireBuffer`, which otherwise might hand out the buffer of an
    // open file with the same name.
    pFile->bMemory = true;
    pFile->dwCapacity = dwCapacity ? dwCapacity : DEFAULT_CAPACITY;
    if (!pFile->szName.Empty())
        AcquireBuffer(*pFile, pFile->dwCapacity);
    if (pFile->pData)
        return pFile;
    llFiles.Remove(pFile);
    return nullptr;
}

bool CXFile::Close(tagXF* pFile, bool bSkipFlush)
{
    if (!pFile)
        return true;
    // The flush comes before the release because it needs the buffer. An empty file that was
    // written gives an optional holding 0, which still counts as saved.
    const bool bSaved = bSkipFlush || !pFile->bMemory || FlushFile(*pFile);
    ReleaseBuffer(*pFile);
    llFiles.Remove(pFile);
    return bSaved;
}

uint32_t CXFile::Read(tagXF& file, std::span<uint8_t> out)
{
    if (file.pArchive && !file.pData && !LoadWhole(file))
        return 0;

    // The subtraction cannot wrap, since `Seek` and `Write` keep the position at or below the
    // size.
    size_t count = std::min<size_t>(out.size(), file.dwSize - file.dwPos);
    if (file.pData)
        std::copy_n(file.pData + file.dwPos, count, out.begin());
    else
        count = file.pFile->ReadAt(file.dwPos, out.first(count));
    file.dwPos += count;
    return static_cast<uint32_t>(count);
}

uint32_t CXFile::Write(tagXF& file, std::span<const uint8_t> data)
{
    if (!file.bMemory)
        return 0;
    // A failed growth is not an error here: the write then fills what capacity is left and returns
    // the smaller count.
    GrowBuffer(file, file.dwPos + data.size());

    const size_t count = std::min<size_t>(data.size(), file.dwCapacity - file.dwPos);
    std::copy_n(data.begin(), count, file.pData + file.dwPos);
    file.dwPos += count;
    file.dwSize = std::max(file.dwSize, file.dwPos);
    file.bFlushed = false;
    return static_cast<uint32_t>(count);
}

uint32_t CXFile::Seek(tagXF& file, int64_t liOffset, int32_t iOrigin)
{
    const int64_t liBase = iOrigin == XF_SEEK_CURRENT ? file.dwPos : iOrigin == XF_SEEK_END ? file.dwSize : 0;
    // Clamping the offset keeps the target between 0 and `UINT32_MAX` without overflow: from
    // position 100, an offset of -150 becomes -100 and lands on 0.
    const auto dwTarget = static_cast<uint32_t>(liBase + std::clamp(liOffset, -liBase, UINT32_MAX - liBase));
    // Moving a memory file of 10 bytes to 16 clears bytes 10 to 15 and makes the size 16. If the
    // growth fails, the position stops at the old end.
    if (file.bMemory && dwTarget > file.dwSize && GrowBuffer(file, dwTarget))
    {
        std::fill(file.pData + file.dwSize, file.pData + dwTarget, 0);
        file.dwSize = dwTarget;
        file.bFlushed = false;
    }
    return file.dwPos = std::min(dwTarget, file.dwSize);
}

tagFILEREAD CXFile::ReadWholeFile(std::string_view path)
{
    const CPath szPath = JoinPath(path);
    tagXF found;
    if (szPath.Empty() || !Locate(found, szPath))
        return {};
    // The disk id is copied now because `found` is moved from further down.
    tagFILEREAD read{.bUnreadable = found.bRefused, .diskId = found.diskId};
    if (found.bRefused)
        return read;

    const auto pFile = Scoped(*this, Adopt(std::move(found), szPath, false));
    // An empty file returns without a block but is not marked unreadable.
    if (pFile->dwSize == 0)
        return read;
    // The caller gets a block of its own, not one from the shared buffers, so it remains after the
    // file is closed.
    read.pData = CMemBlock::Alloc(pFile->dwSize);
    if (!read.pData || !ReadWhole(*pFile, read.pData.Bytes()))
    {
        read.pData = {};
        read.bUnreadable = true;
    }
    return read;
}

std::optional<uint32_t> CXFile::ReadInto(std::string_view path, std::span<uint8_t> out)
{
    const auto pFile = OpenScoped(*this, path);
    if (!pFile || pFile->dwSize > out.size() || !ReadWhole(*pFile, out.first(pFile->dwSize)))
        return std::nullopt;
    return pFile->dwSize;
}

uint32_t CXFile::GetSize(std::string_view path)
{
    // The handle lives until the end of the full expression, so the size is read before the file
    // closes. A missing file gives 0, just as an empty one does.
    return GetFileSize(OpenScoped(*this, path).get());
}

std::optional<tagZIPENTRY> CXFile::Stat(std::string_view path, bool bCaseSensitive)
{
    // `Locate` passes `dwZipFlags` to the archive search, so the flag has to be set before the
    // file is opened.
    const CScopedValue flags(dwZipFlags, dwZipFlags | (bCaseSensitive ? ZIPF_CASE_SENSITIVE : 0));
    const auto pFile = OpenScoped(*this, path);
    return pFile && pFile->pArchive ? pFile->pArchive->Stat(pFile->dwEntry) : std::nullopt;
}

bool CXFile::CopyFile(std::string_view source, std::string_view destination)
{
    const auto pFile = OpenScoped(*this, source);
    return pFile && LoadWhole(*pFile) && WriteBuffer(destination, {pFile->pData, pFile->dwSize});
}

bool CXFile::WriteBuffer(std::string_view path, std::span<const uint8_t> data)
{
    return WriteDiskFile(JoinPath(path), data);
}

size_t CXFile::ToForwardSlashes(std::span<char> path)
{
    std::ranges::replace(path, '\\', '/');
    return path.size();
}

size_t CXFile::ToBackSlashes(std::span<char> path)
{
    std::ranges::replace(path, '/', '\\');
    return path.size();
}

bool CXFile::Locate(tagXF& file, const CPath& szPath) const
{
    tagXF refused;
    const auto onDisk = [&](uint32_t dwSource, std::string_view folder) {
        return (dwSources & dwSource) && OpenOnDisk(file, refused, JoinPath(folder, szPath));
    };
    const auto inArchive = [&](uint32_t dwSource, const auto& pArchive, std::string_view folder) {
        return (dwSources & dwSource) && OpenInArchive(file, pArchive, JoinPath(folder, szPath), dwZipFlags);
    };
    // The order of the operands is the search order, and the first hit ends it. A file on disk
    // thus hides one of the same name in an archive, and package entries are looked up below
    // "assets/".
    if (onDisk(XF_SOURCE_PATH, "") || onDisk(XF_SOURCE_BASE, szBaseDir) || onDisk(XF_SOURCE_LOCAL, szLocalDir) ||
        inArchive(XF_SOURCE_PACKAGE, pPackageZip, "assets/") || inArchive(XF_SOURCE_DATA_ZIP, pDataZip, ""))
        return true;
    if (!refused.bRefused)
        return false;
    // The refusal is reported only after every enabled source has failed, so a readable copy
    // further on wins.
    file = std::move(refused);
    return true;
}

/// Takes a file that `Locate` found into the list of open ones.
tagXF* CXFile::Adopt(tagXF&& found, const CPath& szPath, bool bReadAll)
{
    tagXF* pFile = llFiles.AddTail(std::make_unique<tagXF>(std::move(found)));
    // A failed load is not reported: the file stays open without a buffer, and `Read` goes to the
    // disk or tries the archive again. Loading before mirroring lets the copy share this buffer.
    if (bReadAll)
        LoadWhole(*pFile);
    if (bMirror)
        Mirror(szPath, pFile->szName);
    return pFile;
}

/// Gives the file a buffer, if there is memory. True when it is another file's, and so filled already.
bool CXFile::AcquireBuffer(tagXF& file, uint32_t dwSize)
{
    // Memory files are left out on both sides because their contents change and `GrowBuffer` may
    // move their data. Comparing the archive keeps equal names from different sources apart.
    const tagXF* pTwin = llFiles.FindIf([&](const tagXF& other) {
        return other.pData && !other.bMemory && !file.bMemory && other.dwSize == file.dwSize &&
               other.pArchive == file.pArchive && EqualsNoCase(other.szName, file.szName);
    });
    if (pTwin)
    {
        file.pData = pTwin->pData;
        ++FindBuffer(file)->nRefs;
        return true;
    }

    CMemBlock block = CMemBlock::Alloc(dwSize);
    // Both a new, unfilled buffer and a lack of memory return false; the caller tells them apart
    // by whether `pData` is set.
    if (tagXFC* pBuffer = block ? llBuffers.AddNew() : nullptr)
    {
        file.pData = block.Data();
        pBuffer->pData = std::move(block);
        pBuffer->dwSize = dwSize;
        pBuffer->nRefs = 1;
    }
    return false;
}

void CXFile::ReleaseBuffer(tagXF& file)
{
    if (tagXFC* pBuffer = FindBuffer(file); pBuffer && --pBuffer->nRefs == 0)
        llBuffers.Remove(pBuffer);
    file.pData = nullptr;
}

/// Whether a memory file has the capacity afterwards.
bool CXFile::GrowBuffer(tagXF& file, uint64_t qwCapacity)
{
    if (qwCapacity <= file.dwCapacity)
        return true;
    CMemBlock& block = FindBuffer(file)->pData;
    if (qwCapacity > UINT32_MAX || !block.Resize(qwCapacity))
        return false;
    // Resizing may move the block. With the old address, writes would go astray and `FindBuffer`
    // would no longer match this file.
    file.pData = block.Data();
    file.dwCapacity = static_cast<uint32_t>(qwCapacity);
    return true;
}

/// On failure the file is left without a buffer.
bool CXFile::LoadWhole(tagXF& file)
{
    // The file must not hold a buffer yet, as its old reference would never be given back. A
    // shared buffer is complete already, so only a new one is read into.
    if (AcquireBuffer(file, file.dwSize) || (file.pData && ReadWhole(file, {file.pData, file.dwSize})))
        return true;
    // An unfilled buffer must not stay listed, or the next open of the same name would take it for
    // the file's contents.
    ReleaseBuffer(file);
    return false;
}

tagXFC* CXFile::FindBuffer(const tagXF& file) const
{
    return llBuffers.FindIf([&](const tagXFC& buffer) { return buffer.pData.Data() == file.pData; });
}

/// A texture takes its twin in the other family's format along, so that the mirror serves both kinds of device.
void CXFile::Mirror(std::string_view path, std::string_view openedName)
{
    // `CopyFile` opens its source through this same layer, and with `bMirror` still set that would
    // mirror again without end.
    const CScopedValue noRecursion(bMirror, false);
    const CPath szMirror = MirrorPathOf(openedName);
    CreateDirectoryChain(szMirror);
    CopyFile(path, szMirror);

    const std::string_view extension = ExtensionOf(path);
    const std::string_view twin = EqualsNoCase(extension, ".dds")   ? ".pvr"
                                  : EqualsNoCase(extension, ".pvr") ? ".dds"
                                                                    : "";
    // Opening "a.dds" also copies "a.pvr" if there is one. An empty mirror path is ruled out
    // because adding the extension would make it the valid name ".pvr".
    if (!twin.empty() && !szMirror.Empty())
        CopyFile(JoinPath(WithoutExtension(path), twin), JoinPath(WithoutExtension(szMirror), twin));
}

bool FileExists(std::string_view path)
{
    // This opens and closes the file in full, so with `bMirror` set the question alone copies it.
    return OpenScoped(*pXFile, path) != nullptr;
}

std::optional<uint32_t> FlushFile(tagXF& file)
{
    if (!file.bMemory)
        return 0;
    if (!file.bFlushed)
    {
        // The view ends in a separator, which is cut off; a bare "/" needs no folder. The result
        // is ignored because the write below decides the outcome.
        if (const std::string_view folder = FolderOf(file.szName); folder.size() > 1)
            CreateFolder(folder.substr(0, folder.size() - 1));
        // After a failure the flag stays false, so the next call tries again.
        file.bFlushed = CXFile::WriteBuffer(file.szName, {file.pData, file.dwSize});
    }
    return file.bFlushed ? std::optional(file.dwSize) : std::nullopt;
}

tagXF* OpenStreamFile(std::string_view path, std::string_view mode)
{
    // "rb" opens and "wb" gives null. Loading the file whole serves the later small reads and
    // seeks from memory.
    return Contains(mode, "r") ? pXFile->Open(path, true) : nullptr;
}

uint32_t SeekStreamFile(tagXF* pFile, int64_t liOffset, int32_t iOrigin)
{
    return pFile ? pXFile->Seek(*pFile, liOffset, iOrigin) : 0;
}

uint32_t TellStreamFile(const tagXF* pFile)
{
    return CXFile::GetPosition(pFile);
}

uint32_t ReadStreamFile(void* pBuffer, size_t size, size_t count, tagXF* pFile)
{
    return pFile ? pXFile->Read(*pFile, {static_cast<uint8_t*>(pBuffer), size * count}) : 0;
}

void CloseStreamFile(tagXF* pFile)
{
    // A layer that is gone has closed its files.
    if (pXFile)
        pXFile->Close(pFile);
}
