/*
 * Reads the blocks that the model formats share from a file held in memory. The calls must follow
 * the file's order, as each one moves the reader on. The first fault sticks, and from then on
 * `Array` returns nothing.
 */
#include "Common/Scene/Mesh/ModelReader.h"

#include "Common/Core/Files/XFile.h"
#include "Common/Core/Log/Log.h"

#include <algorithm>

// `path` is declared before `bFound` and so is set first; `AttachFile` needs it.
CModelReader::CModelReader(std::string_view modelPath) : path(modelPath), bFound(AttachFile()) {}

bool CModelReader::AttachFile()
{
    Attach(pXFile->ReadAll(path));
    // An empty file counts as not found, so `LoadModelFile` gives null for it without a log line.
    return Remaining() > 0;
}

bool CModelReader::Check(bool bHolds, const char* szWhatIsWrong)
{
    if (!bHolds && IsSound())
        szFault = szWhatIsWrong;
    return IsSound();
}

void CModelReader::LogFault() const
{
    Log(LOG_NORMAL, "  %s: Model refused, %s", CPath(path).CStr(), szFault ? szFault : "the file is too short");
}

void CModelReader::CommonHeader(tagMODEL& model)
{
    Skip(12);
    model.dwFlags = U32();
    model.fUnitScale = F32();
    model.vBoxMin = Vec3();
    model.vBoxMax = Vec3();
    model.fTimeStart = F32();
    model.fTimeEnd = F32();
    model.fTimeStep = F32();
    Skip(8);
    model.corners = Corners();
}

CBoxCorners CModelReader::Corners()
{
    CBoxCorners corners;
    std::ranges::generate(corners, [this] { return Vec4(); });
    return corners;
}

std::vector<tagMESHMATERIAL> CModelReader::Materials(uint32_t dwCount)
{
    return Array(dwCount, MATERIAL_FILE_SIZE, [](CMemReader& reader) { return ReadMeshMaterial(reader); });
}

std::vector<uint16_t> CModelReader::Indices(uint32_t dwCount, size_t vertexCount)
{
    std::vector<uint16_t> indices = Array(dwCount, 2, &CMemReader::U16);
    // The maximum of an empty range is undefined, so that test comes first. With 100 vertices the
    // highest index allowed is 99.
    Check(indices.empty() || std::ranges::max(indices) < vertexCount, "an index names no vertex");
    return indices;
}
