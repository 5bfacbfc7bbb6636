/*
 * Connects FreeType to the engine: its memory comes from the font pool, and its reads go through a
 * stream over an engine file. `LoadGlyphFace` opens the face when there is none yet, then sets its
 * character map, size and transform, and logs the first error of either step. The library has to
 * outlive its faces, and the pool has to outlive both.
 */
#include "Common/Render/Text/FreeType.h"

#include "Common/Core/Files/XFile.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Maths/Scalar.h"

#include <freetype/ftmodapi.h>

namespace
{
constexpr uint32_t POINTS_PER_INCH = 72;
constexpr FT_Fixed MATRIX_ONE = 0x10000;

// FreeType keeps a pointer to this record for as long as the library lives, hence the static
// storage.
FT_MemoryRec_ PoolMemory = {
    .user = nullptr,
    .alloc = [](FT_Memory, long size) { return FontPoolAlloc(size); },
    .free = [](FT_Memory, void* pBlock) { FontPoolFree(pBlock); },
    .realloc = [](FT_Memory, long, long size, void* pBlock) { return FontPoolRealloc(pBlock, size); },
};

// Derives from FreeType's record, so the stream pointer that the callbacks get can be cast back to
// reach the file.
struct tagFACESTREAM : FT_StreamRec
{
    CFileHandle pFile;
};

/// A count of 0 only seeks, and is answered with 0 for success.
unsigned long ReadFaceStream(FT_Stream pStream, unsigned long offset, unsigned char* pBuffer, unsigned long count)
{
    tagXF* pFile = static_cast<tagFACESTREAM*>(pStream)->pFile.get();
    // The two kinds of call report failure differently: a seek by a nonzero value, a read by 0
    // bytes.
    if (SeekStreamFile(pFile, static_cast<int64_t>(offset), XF_SEEK_START) != offset)
        return count == 0 ? 1 : 0;
    return count == 0 ? 0 : ReadStreamFile(pBuffer, 1, count, pFile);
}

FT_Error OpenFace(FT_LibraryRec_& library, const CPath& szFile, CFontFaceHandle& pFace)
{
    CFileHandle pFile(OpenStreamFile(szFile, "rb"));
    if (!pFile)
        return FT_Err_Cannot_Open_Resource;
    auto* pStream = NewFontRecord<tagFACESTREAM>();
    if (!pStream)
        return FT_Err_Out_Of_Memory;
    // The size is taken while `pFile` still holds the file, before the next line moves it away.
    pStream->size = CXFile::GetFileSize(pFile.get());
    pStream->pFile = std::move(pFile);
    pStream->read = ReadFaceStream;
    // FreeType closes the stream with the face, or at once when it rejects the file.
    pStream->close = [](FT_Stream pClosed) { DeleteFontRecord(static_cast<tagFACESTREAM*>(pClosed)); };

    const FT_Open_Args args = {.flags = FT_OPEN_STREAM, .stream = pStream};
    FT_Face pOpened = nullptr;
    const FT_Error error = FT_Open_Face(&library, &args, 0, &pOpened);
    pFace.reset(pOpened);
    return error;
}

FT_Error SetUpFace(FT_Face pFace, float fSize)
{
    // In 16.16 fixed point 0x10000 / 64 = 1024, which is 1/64; it undoes the horizontal resolution
    // set below.
    FT_Matrix squeeze = {MATRIX_ONE / HORIZONTAL_OVERSAMPLING, 0, 0, MATRIX_ONE};
    FT_Set_Transform(pFace, &squeeze, nullptr);
    if (const FT_Error error = FT_Select_Charmap(pFace, FT_ENCODING_UNICODE))
        return error;
    // At 72 points to the inch a point is a pixel. A size of 24 goes in as 24 * 64 = 1536, and the
    // width of 0 means the same as the height.
    return FT_Set_Char_Size(pFace, TruncToInt(fSize * FIXED_ONE), 0, POINTS_PER_INCH * HORIZONTAL_OVERSAMPLING,
                            POINTS_PER_INCH);
}
} // namespace

CFontLibraryHandle OpenFontLibrary()
{
    FT_Library pLibrary = nullptr;
    if (FT_New_Library(&PoolMemory, &pLibrary) == FT_Err_Ok)
        FT_Add_Default_Modules(pLibrary);
    return CFontLibraryHandle(pLibrary);
}

void CloseFontLibrary(FT_LibraryRec_* pLibrary)
{
    // `FT_Done_FreeType` would also free the memory record, which is static here.
    FT_Done_Library(pLibrary);
}

void CloseFontFace(FT_FaceRec_* pFace)
{
    FT_Done_Face(pFace);
}

bool LoadGlyphFace(FT_LibraryRec_& library, const CPath& szFile, float fSize, CFontFaceHandle& pFace)
{
    // A face that is already open is only set up again, so a change of size does not reopen the
    // file.
    FT_Error error = pFace ? FT_Err_Ok : OpenFace(library, szFile, pFace);
    if (!error)
        error = SetUpFace(pFace.get(), fSize);
    if (error)
        Log(LOG_NORMAL, "FT_Error 0x%02x: %s (%s)!", error, GetFreeTypeErrorText(error), szFile.CStr());
    return !error;
}

const char* GetFreeTypeErrorText(FT_Error error)
{
    // The library is usually built without its texts; its header lists them for whoever wants them.
// clang-format off
#undef FTERRORS_H_
// These macros turn the header's error list into a switch with one case for each code; its include
// guard is undefined so that it can be included again.
#define FT_ERROR_START_LIST switch (error) {
#define FT_ERRORDEF(name, code, text) case code: return text;
#define FT_ERROR_END_LIST }
#include <freetype/fterrors.h>
    // clang-format on
    return "unknown error";
}
