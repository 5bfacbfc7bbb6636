/*
 * Creates shader objects on demand and finds them again by their feature mask. A request goes
 * through Lookup to a hash bucket, then to CreateShaderFile, and at last to the default shader of
 * the stage. llShaders owns the objects, while the buckets and llVertexShaders hold bare pointers
 * to them, so creating and deleting must keep all three in step. A shader's bucket follows from
 * its dwMask, so that field may change only while the shader is out of its bucket. BuildLibrary
 * goes the same way to fill the store in advance.
 */
#include "Common/Render/Shaders/ShaderMaster.h"

#include "Common/Core/Files/Path.h"
#include "Common/Core/Files/XFile.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Services/Modal.h"
#include "Common/Core/Strings/Scanner.h"
#include "Common/Core/Strings/Strings.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Shaders/PostEffects.h"
#include "Platform/System/ChildProcess.h"

#include <algorithm>
#include <filesystem>

std::unique_ptr<CShaderMaster> pShaderMaster;

namespace
{
constexpr std::string_view SHADER_FOLDER = "Data/Shaders";
constexpr std::string_view BASIC_VERTEX = "BasicVS.vpo";
constexpr std::string_view BASIC_FRAGMENT = "BasicPS.fpo";

/// Stands for one shader for each combination of the optional bits.
struct tagLIBRARYROW
{
    uint32_t dwMask;
    uint32_t dwOptional = 0;
};

constexpr tagLIBRARYROW BASIC_LIBRARY[] = {
    {SHADERF_VS | SHADERF_INSTANCING},
    {SHADERF_VSSHADOW | SHADERF_INSTANCING},
    {SHADERF_PS},
    {SHADERF_PSSHADOW},
};

constexpr tagLIBRARYROW FULL_LIBRARY[] = {
    {SHADERF_VS, SHADERF_INSTANCING | SHADERF_SKINNINGINV | SHADERF_LIGHTMAP | SHADERF_NORMALMAP |
                     SHADERF_TEXCOORDSGEN | SHADERF_REFRACTION},
    {SHADERF_VSSHADOW, SHADERF_INSTANCING | SHADERF_SKINNINGINV},
    {SHADERF_PS},
    {SHADERF_PSSHADOW},
    {SHADERF_PS, SHADERF_MATERIAL | SHADERF_TEXCOORDSGEN | SHADERF_LIGHT5 | SHADERF_DIFFUSEMAP | SHADERF_LIGHTMAP |
                     SHADERF_NORMALMAP | SHADERF_ENVMAP | SHADERF_SPECULARMAP | SHADERF_REFRACTION | SHADERF_SHADOW},
};

// One vertex bit is enough to make a mask a vertex mask; any other mask, 0 included, counts as a
// fragment mask.
bool IsVertexMask(uint32_t dwMask)
{
    return (dwMask & SHADERF_ANY_VERTEX) != 0;
}

uint32_t StageOf(uint32_t dwMask)
{
    return IsVertexMask(dwMask) ? SHADER_VERTEX : SHADER_FRAGMENT;
}

std::string_view BasicFileOf(uint32_t dwMask)
{
    return IsVertexMask(dwMask) ? BASIC_VERTEX : BASIC_FRAGMENT;
}

// Each row gives its fixed bits joined with every subset of its optional bits, the empty subset
// first.
std::vector<uint32_t> ExpandLibrary(std::span<const tagLIBRARYROW> rows)
{
    std::vector<uint32_t> masks;
    for (const tagLIBRARYROW& row : rows)
    {
        // Counts up through the subsets of the optional bits.
        uint32_t dwChosen = 0;
        // The test comes last so that a row without optional bits still gives its one mask.
        do
        {
            masks.push_back(row.dwMask | dwChosen);
            // Subtracting the optional bits carries the count across the gaps between them. With
            // optional bits 0b101, dwChosen runs 0, 1, 4, 5 and then wraps to 0, which ends the
            // row.
            dwChosen = (dwChosen - row.dwOptional) & row.dwOptional;
        } while (dwChosen != 0);
    }
    return masks;
}

// Vertex, fragment and material shaders share one class. SHADER_BASE and unlisted types fall
// through to the plain CShader.
std::unique_ptr<CShader> MakeShader(uint32_t dwType, const tagSHADERDESC& desc)
{
    switch (dwType)
    {
    case SHADER_VERTEX:
    case SHADER_FRAGMENT:
    case SHADER_MATERIAL:
        return std::make_unique<CShaderMaterial>(desc);
    case SHADER_SHADOW:
        return std::make_unique<CShaderShadow>(desc);
    case SHADER_BLOOM:
        return std::make_unique<CShaderBloom>(desc);
    case SHADER_BLUR:
        return std::make_unique<CShaderBlur>(desc);
    case SHADER_BW:
        return std::make_unique<CShaderBW>(desc);
    case SHADER_FABRIC:
        return std::make_unique<CShaderFabric>(desc);
    case SHADER_TOON:
        return std::make_unique<CShaderToon>(desc);
    case SHADER_TOON2:
        return std::make_unique<CShaderToon2>(desc);
    case SHADER_PIPELINE:
        return std::make_unique<CShaderPipeline>(desc);
    default:
        return std::make_unique<CShader>(desc);
    }
}
} // namespace

bool CShaderMaster::Init()
{
    const bool bGlsl = rsCurrent.dwBackend == SHADER_BACKEND_GLSL;
    // Both members are views of string literals, so nothing has to keep the text alive.
    definePrefix =
        bGlsl ? "#define _GLSL\r\n#define _RUNTIME\r\n\r\n\r\n" : "#define _WIN32\r\n#define _RUNTIME\r\n\r\n\r\n";
    lineEnd = bGlsl ? "\n" : "\r\n";
    // GetShader falls back to the head of the list, so the base shader goes in first. A repeated
    // Init finds it there and adds no second one.
    if (!llShaders.pHead || llShaders.pHead->dwType != SHADER_BASE)
        CreateShader(SHADER_BASE, 0, {});
    bCreated = true;
    pDefaultVertex = pDefaultFragment = nullptr;
    CreateBuiltinPrograms();
    return bCreated;
}

void CShaderMaster::Release()
{
    // DeleteShader takes the head off the list, so each turn shortens it until none is left.
    while (llShaders.pHead)
        DeleteShader(llShaders.pHead);
    dwLibraryEntries = 0;
    // The flag is cleared as it is read, so a second Release, such as the destructor's after an
    // explicit one, leaves the built-in programs alone.
    if (std::exchange(bCreated, false))
        DeleteBuiltinPrograms();
}

CShader* CShaderMaster::CreateShader(uint32_t dwType, uint32_t dwMask, std::string_view name, std::string_view defines)
{
    if (dwType == SHADER_MATERIAL && name.empty())
        return nullptr;
    dwMask = WithCurrentShadow(dwMask);
    std::string allDefines = GetDefines(dwMask);
    if (!defines.empty())
        allDefines.append(defines).append("\r\n\r\n");

    // The list takes ownership here; the pointer it gives back is what the other containers store.
    CShader* pShader = llShaders.AddTail(MakeShader(dwType, {dwContext, dwMask, name, allDefines}));
    if (IsVertexMask(pShader->dwMask))
        llVertexShaders.AddTail(pShader);
    // Filed under the shader's own dwMask, the field by which DeleteShader and RebuildShaders find
    // the bucket again. Putting it in front lets Lookup meet the newest shader first.
    BucketOf(pShader->dwMask).push_front(pShader);
    return pShader;
}

void CShaderMaster::DeleteShader(CShader* pShader)
{
    if (!pShader)
        return;
    // These members do not own the shader, so they are cleared before it goes; otherwise GetShader
    // or DefaultFor would return a dangling pointer.
    for (CShader** ppReference : {&pCurrent, &pDefaultVertex, &pDefaultFragment})
    {
        if (*ppReference == pShader)
            *ppReference = nullptr;
    }
    if (pShader == pBloomShader)
        pBloomShader = nullptr;
    llVertexShaders.Remove(llVertexShaders.Find(pShader));
    BucketOf(pShader->dwMask).remove(pShader);
    // The owning list comes last, because the bucket is worked out from the shader's mask.
    llShaders.Remove(pShader);
}

CShader* CShaderMaster::CreateShaderFile(uint32_t dwMask, std::string_view name, std::string_view defines)
{
    CShader* pShader = CreateShader(StageOf(dwMask), dwMask, name, defines);
    // The pointer is not null here: StageOf yields only the vertex and fragment types, and
    // CreateShader refuses only nameless materials.
    if (pShader->bCreated)
        return pShader;
    DeleteShader(pShader);
    return nullptr;
}

CShader* CShaderMaster::FindShader(uint32_t dwMask)
{
    // Casting a shadow needs no other feature.
    if (dwMask & SHADERF_PSSHADOW)
        dwMask = SHADERF_PSSHADOW;
    // Bits that would make no difference are dropped before the lookup, so that such requests
    // share one shader. Without shader lookup that is the normal map; with it, a mask that has no
    // light bit loses its material bit.
    if (!rsCurrent.dwShaderLookup)
        dwMask &= ~SHADERF_NORMALMAP;
    else if (!(dwMask & SHADERF_ANY_LIGHT))
        dwMask &= ~SHADERF_MATERIAL;

    if (CShader* pFound = Lookup(dwMask, {}))
        return pFound;
    CShader* pShader = CreateShaderFile(dwMask, BasicFileOf(dwMask));
    // A new program's uniforms start at zero, so a new vertex shader needs the current matrices
    // before its first draw.
    if (pShader && IsVertexMask(dwMask))
        UploadTransforms(pShader->Uniforms);
    return pShader ? pShader : DefaultFor(dwMask);
}

// The defines count only when a shader is created. One already stored under the same mask and name
// is returned whatever defines it was built with.
CShader* CShaderMaster::FindShaderByName(uint32_t dwMask, std::string_view name, std::string_view defines)
{
    CShader* pShader = Lookup(dwMask, name);
    if (!pShader)
        pShader = CreateShaderFile(dwMask, name, defines);
    return pShader ? pShader : DefaultFor(dwMask);
}

bool CShaderMaster::BuildLibrary()
{
    const std::vector<uint32_t> masks = bFullLibrary ? ExpandLibrary(FULL_LIBRARY) : ExpandLibrary(BASIC_LIBRARY);
    std::vector<std::string_view> lines;
    // The index is the number of lines read so far, so reading stops at the first one missing.
    // Collecting them first gives the log its total.
    for (CIniFile::COptionalText line; (line = Ini.GetSectionLine("Shaders", lines.size()));)
        lines.push_back(*line);
    dwLibraryEntries = static_cast<uint32_t>(masks.size());
    Log(LOG_NORMAL, "Building shader library (%d entries)...", static_cast<int>(masks.size() + lines.size()));

    // CreateShader keeps even a shader that does not work, unlike CreateShaderFile, which deletes
    // it.
    for (const uint32_t dwMask : masks)
        CreateShader(StageOf(dwMask), dwMask, BasicFileOf(dwMask));
    for (const std::string_view line : lines)
    {
        std::string_view name;
        uint32_t dwMask = 0;
        // A line holds a name and a hexadecimal mask. The find itself creates the shader, so the
        // code below runs only when that failed and the stage has no default either; the file
        // extension then picks the stage.
        if (!CScanner(line).Read(name).ReadHex(dwMask) || FindShaderByName(dwMask, name))
            continue;
        if (EndsWithNoCase(name, ".vpo"))
            CreateShader(SHADER_VERTEX, dwMask, name);
        else if (EndsWithNoCase(name, ".fpo"))
            CreateShader(SHADER_FRAGMENT, dwMask, name);
    }
    return true;
}

void CShaderMaster::RebuildShaders(uint32_t dwMask)
{
    for (CShader& shader : llShaders)
    {
        if (!(shader.dwMask & dwMask))
            continue;
        // The old mask leads to the old bucket, so the shader leaves it before the mask changes
        // and is filed again under the new one.
        BucketOf(shader.dwMask).remove(&shader);
        if (dwMask & SHADERF_ANY_SHADOW)
            shader.dwMask = (shader.dwMask & ~SHADERF_ANY_SHADOW) | GetShadowBit();
        shader.szDefines.Assign(GetDefines(shader.dwMask));
        shader.Reset(dwContext);
        BucketOf(shader.dwMask).push_front(&shader);
    }
}

// Only the contents go. The objects stay in the list and the buckets, ready for ResetShaders.
void CShaderMaster::DestroyShaders()
{
    for (CShader& shader : llShaders)
        shader.Destroy();
}

void CShaderMaster::ResetShaders(uint32_t dwNewContext)
{
    // Stored first, since CreateShader passes it on to shaders made later.
    dwContext = dwNewContext;
    for (CShader& shader : llShaders)
        shader.Reset(dwContext);
}

uint32_t CShaderMaster::WithLightCount(uint32_t dwMask, uint32_t dwLights)
{
    // No lights has a bit of its own; from 1 up the bits follow each other and stop at 5. So 3
    // lights give SHADERF_LIGHT1 << 2, and 8 give SHADERF_LIGHT1 << 4.
    const uint32_t dwBit = dwLights == 0 ? SHADERF_LIGHT0 : SHADERF_LIGHT1 << (std::min(dwLights, 5u) - 1);
    return (dwMask & ~SHADERF_ANY_LIGHT) | dwBit;
}

uint32_t CShaderMaster::GetShadowBit()
{
    const uint32_t dwMode = rsCurrent.dwShadowMode;
    // Modes 1 to 3 map to three neighbouring bits, so mode 2 gives SHADERF_SHADOW << 1. Any other
    // mode gives no bit.
    return dwMode >= 1 && dwMode <= 3 ? SHADERF_SHADOW << (dwMode - 1) : 0;
}

// Mixes in the four bytes from the lowest up, with unsigned wrap-around. Mask 0 lands in bucket
// 3973 of 4096 and mask 1 in bucket 3046.
uint32_t CShaderMaster::HashMask(uint32_t dwMask)
{
    uint32_t dwHash = 5381;
    for (int iShift = 0; iShift < 32; iShift += 8)
        dwHash = dwHash * 33 + (dwMask >> iShift & 0xff);
    return dwHash;
}

CShader* CShaderMaster::Lookup(uint32_t dwMask, std::string_view name)
{
    const CBucket& bucket = BucketOf(dwMask);
    const auto found = std::ranges::find_if(bucket, [&](const CShader* pShader) {
        // Different masks can share a bucket, so the mask is compared as well. Names match without
        // regard to case.
        return pShader->dwMask == dwMask && (name.empty() || EqualsNoCase(pShader->szName, name));
    });
    return found != bucket.end() ? *found : nullptr;
}

CShader* CShaderMaster::DefaultFor(uint32_t dwMask) const
{
    return IsVertexMask(dwMask) ? pDefaultVertex : pDefaultFragment;
}

uint32_t CShaderMaster::WithCurrentShadow(uint32_t dwMask) const
{
    // Only a mask that already asks for a shadow is changed, and only while dwShadowMask is not 0.
    // Its shadow bits then give way to the one for the current mode, or to none when shadows are
    // off.
    return (dwMask & SHADERF_ANY_SHADOW) && dwShadowMask ? (dwMask & ~SHADERF_ANY_SHADOW) | GetShadowBit() : dwMask;
}

int32_t RunShaderTool(std::span<const std::string> arguments)
{
    constexpr int32_t CANNOT_START = 2;
    const auto onOutput = [](std::string_view output) {
        if (!output.empty())
            LogText(output);
        // Messages are pumped for empty output too, so a silent tool does not stall the window.
        PumpMessages();
    };
    // Like any data, the shaders lie below the base folder or else below the working one.
    CPath szFolder = JoinPath(pXFile->GetBaseDir(), SHADER_FOLDER);
    // The overload with an error code reports a missing folder as false instead of throwing.
    if (std::error_code error; !std::filesystem::is_directory(szFolder.View(), error))
        szFolder = SHADER_FOLDER;
    return RunProcess(arguments, szFolder.CStr(), onOutput).value_or(CANNOT_START);
}
