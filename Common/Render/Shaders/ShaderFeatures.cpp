/*
 * Turns a feature mask into text, either as names for a log line or as `#define` lines for shader
 * source. Both public functions pass `JoinFeatures` their own prefix, suffix and separator, and it
 * walks one shared table, so a flag needs a row there to appear in either text.
 */
#include "Common/Render/Shaders/ShaderFeatures.h"

#include "Common/Render/Shaders/ShaderMaster.h"

namespace
{
struct tagFEATURE
{
    uint32_t dwMask;
    std::string_view name;
};

// The order of the rows, not the value of the bits, sets the order of the text: `_LIGHTMAP` (0x40)
// stands before `_DETAILMAP` (0x20). `SHADERF_LIGHT0` is 0, so its row never matches.
constexpr tagFEATURE FEATURES[] = {
    {SHADERF_INSTANCING, "_INSTANCING"},   {SHADERF_SKINNING, "_SKINNING"},
    {SHADERF_SKINNINGINV, "_SKINNINGINV"}, {SHADERF_DECALS, "_DECALS"},
    {SHADERF_DIFFUSEMAP, "_DIFFUSEMAP"},   {SHADERF_LIGHTMAP, "_LIGHTMAP"},
    {SHADERF_DETAILMAP, "_DETAILMAP"},     {SHADERF_NORMALMAP, "_NORMALMAP"},
    {SHADERF_ENVMAP, "_ENVMAP"},           {SHADERF_SPECULARMAP, "_SPECULARMAP"},
    {SHADERF_DEPTHMAP, "_DEPTHMAP"},       {SHADERF_TEXCOORDSGEN, "_TEXCOORDSGEN"},
    {SHADERF_MATERIAL, "_MATERIAL"},       {SHADERF_SHADOW, "_SHADOW"},
    {SHADERF_SHADOW2, "_SHADOW2"},         {SHADERF_SHADOW3, "_SHADOW3"},
    {SHADERF_LIGHT0, "_LIGHT0"},           {SHADERF_LIGHT1, "_LIGHT1"},
    {SHADERF_LIGHT2, "_LIGHT2"},           {SHADERF_LIGHT3, "_LIGHT3"},
    {SHADERF_LIGHT4, "_LIGHT4"},           {SHADERF_LIGHT5, "_LIGHT5"},
    {SHADERF_REFRACTION, "_REFRACTION"},   {SHADERF_WATER, "_WATER"},
    {SHADERF_NOSPECULAR, "_NOSPECULAR"},   {SHADERF_SFXPASS1, "_SFXPASS1"},
    {SHADERF_SFXPASS2, "_SFXPASS2"},       {SHADERF_SFXPASS3, "_SFXPASS3"},
    {SHADERF_SFXPASS4, "_SFXPASS4"},       {SHADERF_VS, "_VS"},
    {SHADERF_VSSHADOW, "_VSSHADOW"},       {SHADERF_PS, "_PS"},
    {SHADERF_PSSHADOW, "_PSSHADOW"},
};

/// From the last row to the first, so that the stage leads.
std::string JoinFeatures(uint32_t dwMask, std::string_view prefix, std::string_view suffix, std::string_view separator)
{
    std::string text;
    for (auto row = std::rbegin(FEATURES); row != std::rend(FEATURES); ++row)
    {
        // The separator is skipped while the text is empty, so it only ever stands between two
        // names. Bits without a row add nothing.
        if (row->dwMask & dwMask)
            text.append(text.empty() ? "" : separator).append(prefix).append(row->name).append(suffix);
    }
    return text;
}
} // namespace

std::string GetShaderFeatureNames(uint32_t dwMask)
{
    return JoinFeatures(dwMask, "SHADERF", "", " | ");
}

// `SHADERF_VS` gives `#define _VS`, its line end and then two more. A mask of 0 still gives those
// two.
std::string CShaderMaster::GetDefines(uint32_t dwMask)
{
    return JoinFeatures(dwMask, "#define ", "\r\n", "") + "\r\n\r\n";
}
