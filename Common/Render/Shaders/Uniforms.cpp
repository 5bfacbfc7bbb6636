/*
 * Looks up uniforms by name in a GL program and writes values to them. CUniformFinder fills the
 * tables of locations once, and the SetUniform functions later write through those locations. GL
 * writes to the program in use, so the matching program must be bound before any of them is
 * called. A location of NO_UNIFORM is skipped, which lets callers set values that a given shader
 * does not have.
 */
#include "Common/Core/Strings/Text.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Lighting/Shading.h"
#include "Common/Render/Shaders/ShaderMaster.h"
#include "Common/Render/Shaders/UniformFinder.h"

namespace
{
using CUniformName = CText<64>;

// SetUniformVec4Array passes the vectors to GL as a plain run of floats, so padding in the struct
// would shift every value after it.
static_assert(sizeof(tagVEC4) == 4 * sizeof(float));

bool CanUpload(int32_t iLocation)
{
    return iLocation != NO_UNIFORM && rsCurrent.dwBackend == SHADER_BACKEND_GLSL;
}
} // namespace

void CUniformFinder::Find(std::initializer_list<tagNAMED> uniforms) const
{
    for (const tagNAMED& named : uniforms)
        named.uniform = Find(named.szName);
}

void CUniformFinder::FindElements(std::span<tagUNIFORM> elements, const char* szArray) const
{
    // GL is asked for each element by its full name: an array "X" of three gives "X[0]", "X[1]"
    // and "X[2]".
    for (size_t i = 0; i < elements.size(); ++i)
        elements[i] = Find(CUniformName::Formatted("%s[%zu]", szArray, i).CStr());
}

void CUniformFinder::FindLights(std::span<tagLIGHTUNIFORMS> lights) const
{
    for (size_t i = 0; i < lights.size(); ++i)
    {
        // GL knows a struct only by its members, so the second light's colour is asked for as
        // "LightInfo[1].Diffuse".
        const auto member = [&](const char* szMember) {
            return Find(CUniformName::Formatted("LightInfo[%zu].%s", i, szMember).CStr());
        };
        lights[i] = {member("Position"), member("Direction"), member("Diffuse"),
                     member("Specular"), member("Spot"),      member("Attenuation")};
    }
}

tagFRESNELUNIFORMS CUniformFinder::FindFresnel() const
{
    return {Find("Fresnel.Color"), Find("Fresnel.Furiness"), Find("Fresnel.Sheen")};
}

tagUNIFORM CUniformFinder::Find(const char* szName) const
{
    // Asking GL about program 0 would raise an error, so the answer is given without a call.
    return {dwProgram ? glGetUniformLocation(dwProgram, szName) : NO_UNIFORM};
}

void SetUniformFloat(int32_t iLocation, float fValue)
{
    if (CanUpload(iLocation))
        glUniform1f(iLocation, fValue);
}

void SetUniformFloatArray(int32_t iLocation, std::span<const float> values)
{
    if (CanUpload(iLocation))
        glUniform1fv(iLocation, static_cast<GLsizei>(values.size()), values.data());
}

void SetUniformVec4(int32_t iLocation, float x, float y, float z, float w)
{
    if (CanUpload(iLocation))
        glUniform4f(iLocation, x, y, z, w);
}

void SetUniformVec4v(int32_t iLocation, const tagVEC4& v)
{
    SetUniformVec4Array(iLocation, {&v, 1});
}

void SetUniformVec4Array(int32_t iLocation, std::span<const tagVEC4> values)
{
    // The count is in vectors, not floats: two vectors send eight floats with a count of 2.
    if (CanUpload(iLocation))
        glUniform4fv(iLocation, static_cast<GLsizei>(values.size()), reinterpret_cast<const float*>(values.data()));
}

void SetUniformMatrix(int32_t iLocation, const tagMATRIX& mtx)
{
    if (CanUpload(iLocation))
        SetUniformMatrixAt(iLocation, mtx);
}

// Unlike SetUniformMatrix, this tests only the location and not the backend. GL_FALSE sends the
// sixteen floats in their stored order, which GL reads column by column.
void SetUniformMatrixAt(int32_t iLocation, const tagMATRIX& mtx)
{
    if (iLocation != NO_UNIFORM)
        glUniformMatrix4fv(iLocation, 1, GL_FALSE, mtx.m.data());
}

void SetUniformInt(int32_t iLocation, int32_t iValue)
{
    if (iLocation != NO_UNIFORM)
        glUniform1i(iLocation, iValue);
}

void UploadFresnel(const tagFRESNELUNIFORMS& uniforms)
{
    SetUniformVec4v(uniforms.Color, vFresnelColor);
    SetUniformFloat(uniforms.Furiness, fFresnelFuriness);
    SetUniformFloat(uniforms.Sheen, fFresnelSheen);
}

// A sampler takes the number of a texture unit, not a texture's name, so the textures must be
// bound to units 0, 1 and 2 in this order.
void SetMeshSamplers(const tagPROGRAMINFO& program)
{
    SetUniformInt(program.sDiffuse, 0);
    SetUniformInt(program.sLight, 1);
    SetUniformInt(program.sEnv, 2);
}
