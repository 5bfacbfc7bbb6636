/// Fills the uniform tables of programs and shader objects.
#pragma once

#include "Common/Render/Shaders/Program.h"

#include <initializer_list>

/// Program 0 has no uniforms.
class CUniformFinder
{
public:
    struct tagNAMED
    {
        tagUNIFORM& uniform;
        const char* szName;
    };

    explicit CUniformFinder(uint32_t dwGLProgram) : dwProgram(dwGLProgram) {}

    tagUNIFORM Find(const char* szName) const;
    void Find(std::initializer_list<tagNAMED> uniforms) const;
    void FindElements(std::span<tagUNIFORM> elements, const char* szArray) const;
    void FindLights(std::span<tagLIGHTUNIFORMS> lights) const;
    tagFRESNELUNIFORMS FindFresnel() const;

    /// The bloom's settings and samples, which both kinds of table have.
    template <typename TTable>
    void FindBloom(TTable& table) const
    {
        Find({{table.fBaseIntensity, "fBaseIntensity"},
              {table.fBaseSaturation, "fBaseSaturation"},
              {table.fBloomIntensity, "fBloomIntensity"},
              {table.fBloomSaturation, "fBloomSaturation"},
              {table.fBloomThreshold, "fBloomThreshold"},
              {table.BlurSampleInfo, "BlurSampleInfo"}});
    }

private:
    uint32_t dwProgram;
};
