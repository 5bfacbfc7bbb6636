/// For the loaders: a reader that knows the blocks of every model file, and remembers the first thing wrong with one.
#pragma once

#include "Common/Core/Files/MemReader.h"
#include "Common/Scene/Mesh/Model.h"

#include <functional>
#include <new>

class CModelReader : public CMemReader
{
public:
    explicit CModelReader(std::string_view modelPath);

    /// Refuses the file unless the condition holds. Returns `IsSound`.
    bool Check(bool bHolds, const char* szWhatIsWrong);
    bool IsSound() const { return !Failed() && !szFault; }
    void LogFault() const;

    /// Empty when the file is refused already, or too short for so many records.
    template <typename TRead>
    auto Array(uint64_t qwCount, size_t recordSize, TRead read)
    {
        std::vector<std::invoke_result_t<TRead, CModelReader&>> records;
        if (!IsSound() || !Require(qwCount, recordSize))
            return records;
        records.reserve(qwCount);
        while (records.size() < qwCount && IsSound())
            records.push_back(std::invoke(read, *this));
        return records;
    }

    void CommonHeader(tagMODEL& model);
    CBoxCorners Corners();
    std::vector<tagMESHMATERIAL> Materials(uint32_t dwCount);
    std::vector<tagMATRIX> Matrices(uint64_t qwCount) { return Array(qwCount, 64, &CMemReader::Matrix); }
    /// 16-bit indices, each of which must name one of the vertices.
    std::vector<uint16_t> Indices(uint32_t dwCount, size_t vertexCount);

    const std::string_view path;
    const bool bFound;

private:
    bool AttachFile();

    const char* szFault = nullptr;
};

/// Whether a run of records lies inside a table.
constexpr bool IsInside(uint64_t qwFirst, uint64_t qwCount, uint64_t qwTableSize)
{
    return qwFirst + qwCount <= qwTableSize;
}

/// A new model filled from a file, or null. The function must stop using what it has read once the file is refused.
template <typename TModel, auto Free>
CHandle<TModel, Free> LoadModelFile(std::string_view path, void (*pfnRead)(CModelReader&, TModel&))
{
    CModelReader reader(path);
    if (!reader.bFound)
        return nullptr;
    try
    {
        CHandle<TModel, Free> pModel(new TModel);
        pfnRead(reader, *pModel);
        if (reader.IsSound())
            return pModel;
    }
    catch (const std::bad_alloc&)
    {
        reader.Check(false, "there is no memory for it");
    }
    reader.LogFault();
    return nullptr;
}
