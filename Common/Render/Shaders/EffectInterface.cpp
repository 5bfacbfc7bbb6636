/// The side of `CShaderMaster` that runs the current shader and feeds the shaders' uniforms.
#include "Common/Render/Camera/Camera.h"
#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Lighting/Lights.h"
#include "Common/Render/Lighting/Shading.h"
#include "Common/Render/Shaders/ShaderMaster.h"

#include <algorithm>

void CShaderMaster::SelectShaderType(uint32_t dwType)
{
    pCurrent = llShaders.FindIf([dwType](const CShader& shader) { return shader.dwType == dwType; });
}

// Calls draw once for each sub-pass of each pass: two passes of three sub-passes draw six times.
// Without a current shader nothing is drawn.
void CShaderMaster::RunPasses(const std::function<void()>& draw)
{
    CShader* pShader = GetShader();
    if (!pShader)
        return;
    pShader->Begin();
    for (pShader->dwPass = 0; pShader->dwPass < pShader->dwPassCount; ++pShader->dwPass)
    {
        pShader->BeginPass();
        // The loop sets no start value, so it relies on dwSubPass being back at the first sub-pass
        // after BeginPass; a count left from the pass before would skip the drawing.
        for (; pShader->dwSubPass < pShader->dwSubPassCount; ++pShader->dwSubPass)
        {
            pShader->BeginSubPass();
            draw();
            pShader->EndSubPass();
        }
        pShader->EndPass();
    }
    // End therefore sees pass 0 and not the pass count.
    pShader->dwPass = 0;
    pShader->End();
}

void CShaderMaster::UploadTransforms(const tagUNIFORMTABLE& table)
{
    // Uniform calls write to the program in use, so the table's program has to be current while
    // the values are set.
    const CTableProgramScope program(table);
    SetUniformMatrix(table.mWorld, mtxWorld);
    SetUniformMatrix(table.mView, mtxView);
    SetUniformMatrix(table.mMain, mtxMain);
    SetUniformMatrix(table.mLightMain, mtxExtra);
    // Without a camera the program keeps the eye position it had.
    if (pCurCamera)
        SetUniformVec4v(table.vEyePos, pCurCamera->vEye);
}

void CShaderMaster::UploadTransformsToAll() const
{
    for (const CShader& shader : llShaders)
        UploadTransforms(shader.Uniforms);
}

void CShaderMaster::UploadMaterial(const tagUNIFORMTABLE& table)
{
    const CTableProgramScope program(table);
    SetUniformVec4v(table.MaterialAmbient, vMatAmbient);
    SetUniformVec4v(table.MaterialDiffuse, vMatDiffuse);
    // The power travels in w of the specular colour.
    SetUniformVec4v(table.MaterialSpecular, ToVec4(vMatSpecular, fMatPower));
    SetUniformVec4v(table.MaterialEmissive, vMatEmissive);
    UploadFresnel(table.Fresnel);
    SetUniformFloat(table.Refraction, rsCurrent.fEffect3);
    SetUniformVec4v(table.GlobalAmbience, vAmbientExtra);
}

void CShaderMaster::UploadLights(const tagUNIFORMTABLE& table, uint32_t dwLights)
{
    const CTableProgramScope program(table);
    const auto pointLights = GetPointLights();
    // The main light takes one slot, hence the + 1: with three point lights and dwLights at 8, at
    // most 4 slots are written. Slots beyond the count keep their old values.
    const size_t count = std::min({size_t{dwLights}, table.LightInfo.size(), pointLights.size() + 1});
    for (size_t i = 0; i < count; ++i)
    {
        // Point lights go in array order, so SortLights must run first if the nearest are to get
        // the slots.
        const tagLIGHTINFO& light = i == 0 ? GetMainLight() : pointLights[i - 1];
        SetUniformVec4v(table.LightInfo[i].Diffuse, light.vDiffuse);
        SetUniformVec4v(table.LightInfo[i].Specular, light.vSpecular);
    }
}
