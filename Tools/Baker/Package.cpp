/*
 * Writes the baked files to disk, some into one zip archive and the rest as loose files. The
 * archive is only written when it is closed at the end, and any fault before that leaves it
 * unwritten, though loose files may already be in place.
 */
#include "Tools/Baker/Package.h"

#include "Platform/System/Handle.h"

#include <fstream>

#include <zip.h>

namespace Baker
{
namespace
{

constexpr time_t ENTRY_TIME = 946'728'000; ///< A fixed date keeps the archive reproducible.

bool AddEntry(zip_t* pArchive, const std::string& name, const std::string& bytes)
{
    // The archive refers to these bytes without copying them, so the bakery's files must stay
    // unchanged until it is closed.
    zip_source_t* pSource = zip_source_buffer(pArchive, bytes.data(), bytes.size(), 0);
    const zip_int64_t iEntry = pSource ? zip_file_add(pArchive, name.c_str(), pSource, ZIP_FL_ENC_UTF_8) : -1;
    if (iEntry < 0)
    {
        // Once added, a source belongs to the archive; after a failure it is still ours to free.
        zip_source_free(pSource);
        return false;
    }
    // Pictures are compressed already; inflating them again would only slow a level's loading.
    const bool bPicture = name.ends_with(".jpg") || name.ends_with(".png");
    const auto index = static_cast<zip_uint64_t>(iEntry);
    return zip_set_file_compression(pArchive, index, bPicture ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 6) == 0 &&
           zip_file_set_mtime(pArchive, index, ENTRY_TIME, 0) == 0;
}

void MakeParentFolders(const Path& file)
{
    std::error_code reportedByTheWrite;
    std::filesystem::create_directories(file.parent_path(), reportedByTheWrite);
}

bool WriteLooseFile(const Path& file, const std::string& bytes)
{
    MakeParentFolders(file);
    std::ofstream stream(file, std::ios::binary);
    stream << bytes;
    // Closing writes out what is still buffered, so a full disk shows up in the check below.
    stream.close();
    return !stream.fail();
}

} // namespace

void WritePackage(CBakery& bakery, const Path& folder)
{
    const Path archivePath = folder / ASSET_FOLDER / "Data.zip";
    MakeParentFolders(archivePath);
    CHandle<zip_t, zip_discard> archive(zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr));
    if (!archive)
    {
        bakery.Error(archivePath, "", "cannot be written");
        return;
    }

    // The map is sorted by name, so the entries have the same order in every run.
    for (const auto& [name, bytes] : bakery.Files())
    {
        if (!(name.starts_with("Data/") ? AddEntry(archive.get(), name, bytes) : WriteLooseFile(folder / name, bytes)))
            bakery.Error(folder, name, "cannot be written");
    }
    if (bakery.Failed())
        return;

    // Closing writes the archive and, unless that fails, frees the handle.
    zip_t* pArchive = archive.release();
    if (zip_close(pArchive) != 0)
    {
        // After a failed close the handle is still ours, and the error text is read from it, so it
        // has to live on.
        archive.reset(pArchive);
        bakery.Error(archivePath, "", zip_strerror(pArchive));
    }
}

} // namespace Baker
