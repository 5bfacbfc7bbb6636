/*
 * Turns what GL reports about itself into the fields of `rsCurrent`. `ProbeDeviceCaps` queries the
 * strings and limits, and hands the strings to `ParseDeviceStrings`, which finds the GPU class,
 * the version and the capability bits. The shadow size and the multisample entry points depend on
 * those results, so they are settled last. `LoadTextureSwitches` has to run before the probe to
 * have an effect on it, because a switch works by keeping its extension's bits out while the list
 * is parsed.
 */
#include "Common/Render/Device/Caps.h"

#include "Common/Core/Config/UserConfig.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Hooks.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Strings/Scanner.h"
#include "Common/Core/Strings/Strings.h"
#include "Common/Render/Device/RenderState.h"
#include "Platform/Shell/Window.h"

#include <algorithm>

// The pointers lead to strings that GL owns, so nobody frees them.
tagDEVICESTRINGS DeviceStrings;
tagMULTISAMPLEPROCS MultisampleProcs;

namespace
{
// A longer list is ignored as a whole, not cut, and then adds no capability.
constexpr size_t MAX_EXTENSIONS_LENGTH = 16383;
constexpr uint32_t SHADOW_SIZE_WITHOUT_DEPTH = 8;

using CSwitchField = bool tagRENDERSTATE::*;

// `LoadTextureSwitches` walks this table, so a new switch needs just a row here and, to mask an
// extension, its field in `EXTENSIONS`. `bForcePOW2` masks none there.
constexpr std::pair<std::string_view, CSwitchField> TEXTURE_SWITCHES[] = {
    {"DisableDXT", &tagRENDERSTATE::bDisableDXT}, {"DisablePVR", &tagRENDERSTATE::bDisablePVR},
    {"DisableATC", &tagRENDERSTATE::bDisableATC}, {"DisableETC", &tagRENDERSTATE::bDisableETC},
    {"ForcePOW2", &tagRENDERSTATE::bForcePOW2},
};

/// The first that the renderer's name contains wins.
constexpr std::pair<std::string_view, uint32_t> GPU_NAMES[] = {
    {"tegra", GPU_CLASS_TEGRA},   {"powervr", GPU_CLASS_POWERVR}, {"pvr", GPU_CLASS_POWERVR},
    {"apple", GPU_CLASS_POWERVR}, {"mali", GPU_CLASS_MALI},       {"adreno", GPU_CLASS_ADRENO},
    {"angle", GPU_CLASS_ANGLE},
};

// One extension name, the capability bits that it brings, and the switch that can suppress them.
struct tagEXTENSION
{
    std::string_view name;
    uint32_t dwCaps;
    // Null where no switch applies; it must be tested before it is used on `rsCurrent`.
    CSwitchField pDisable = nullptr;
};

// Several rows may bring the same bits, since the same feature goes by different names on
// different drivers; one match is enough. The dxt1 row has no switch, so its bits stay even when
// `bDisableDXT` is set.
constexpr tagEXTENSION EXTENSIONS[] = {
    {"GL_EXT_texture_compression_dxt1", RCAPS_DXT1_RGB | RCAPS_DXT1_RGBA},
    {"GL_EXT_texture_compression_s3tc", RCAPS_S3TC, &tagRENDERSTATE::bDisableDXT},
    {"GL_ANGLE_texture_compression_dxt3", RCAPS_S3TC, &tagRENDERSTATE::bDisableDXT},
    {"GL_ANGLE_texture_compression_dxt5", RCAPS_S3TC, &tagRENDERSTATE::bDisableDXT},
    {"GL_IMG_texture_compression_pvrtc", RCAPS_PVRTC, &tagRENDERSTATE::bDisablePVR},
    {"GL_AMD_compressed_ATC_texture", RCAPS_AMDTC, &tagRENDERSTATE::bDisableATC},
    {"GL_OES_compressed_ETC1_RGB8_texture", RCAPS_ETC, &tagRENDERSTATE::bDisableETC},
    {"GL_EXT_bgra", RCAPS_BGRA},
    {"GL_EXT_texture_format_BGRA8888", RCAPS_BGRA},
    {"GL_OES_texture_format_BGRA8888", RCAPS_BGRA},
    {"GL_IMG_texture_format_BGRA8888", RCAPS_BGRA},
    {"GL_ARB_texture_non_power_of_two", RCAPS_NONPOW2},
    {"GL_OES_texture_npot", RCAPS_NONPOW2},
    {"GL_NV_texture_npot_2D_mipmap", RCAPS_NONPOW2},
    {"GL_APPLE_texture_2D_limited_npot", RCAPS_NONPOW2},
    {"GL_EXT_texture_filter_anisotropic", RCAPS_ANISOTROPY},
    {"GL_ARB_depth_texture", RCAPS_DEPTHTEX},
    {"GL_OES_depth_texture", RCAPS_DEPTHTEX},
    {"GL_ANGLE_depth_texture", RCAPS_DEPTHTEX},
    {"GL_ARB_matrix_palette", RCAPS_MATRIX_PALETTE},
    {"GL_OES_matrix_palette", RCAPS_MATRIX_PALETTE},
    {"GL_ARB_half_float_vertex", RCAPS_HALFFLOAT},
    {"GL_NV_half_float", RCAPS_HALFFLOAT},
    {"GL_OES_vertex_half_float", RCAPS_HALFFLOAT},
    {"GL_EXT_framebuffer_object", RCAPS_FBO},
    {"GL_OES_framebuffer_object", RCAPS_FBO},
};

// The space that ends each name separates it from the next when `LogCaps` strings them together.
constexpr std::pair<uint32_t, std::string_view> CAP_NAMES[] = {
    {RCAPS_DXT1_RGB, "RCAPS_DXT1_RGB "},
    {RCAPS_DXT1_RGBA, "RCAPS_DXT1_RGBA "},
    {RCAPS_DXT3_RGBA, "RCAPS_DXT3_RGBA "},
    {RCAPS_DXT5_RGBA, "RCAPS_DXT5_RGBA "},
    {RCAPS_PVRTC, "RCAPS_PVRTC "},
    {RCAPS_AMDTC, "RCAPS_AMDTC "},
    {RCAPS_ETC, "RCAPS_ETC "},
    {RCAPS_BGRA, "RCAPS_BGRA "},
    {RCAPS_NONPOW2, "RCAPS_NONPOW2 "},
    {RCAPS_ANISOTROPY, "RCAPS_ANISOTROPY "},
    {RCAPS_DEPTHTEX, "RCAPS_DEPTHTEX "},
    {RCAPS_MATRIX_PALETTE, "RCAPS_MATRIX_PALETTE "},
    {RCAPS_HALFFLOAT, "RCAPS_HALFFLOAT "},
    {RCAPS_FBO, "RCAPS_FBO "},
    {RCAPS_FBO_MSAA, "RCAPS_FBO_MSAA "},
};

// GL hands out unsigned characters, and null on an error, such as when no context is current.
const char* QueryString(GLenum name)
{
    return reinterpret_cast<const char*>(glGetString(name));
}

int32_t QueryInteger(GLenum name)
{
    // GL writes nothing for a name that it rejects, so the result is then 0 and not a stray value.
    GLint iValue = 0;
    glGetIntegerv(name, &iValue);
    return iValue;
}

int32_t QueryLimit(GLenum name, const char* szLabel)
{
    const int32_t iLimit = QueryInteger(name);
    Log(LOG_NORMAL, "%s: %d", szLabel, iLimit);
    return iLimit;
}

/// Returns the string, or an empty one for null.
std::string_view LogDeviceString(const char* szLabel, const char* szValue)
{
    // Null must not reach %s, where its effect is undefined.
    Log(LOG_NORMAL, "%s: %s", szLabel, szValue ? szValue : "N/A");
    return szValue ? szValue : "";
}

const char* OnOrOff(bool bOn)
{
    return bOn ? "on" : "off";
}

uint32_t ClassifyGpu(std::string_view renderer)
{
    // The names in the table are in lower case, so the search needs a lowered copy. A renderer
    // that contains both "adreno" and "angle" gets the Adreno class, whose row comes first. An
    // empty string matches no row and ends as `GPU_CLASS_OTHER`.
    std::string lowered(renderer);
    std::ranges::transform(lowered, lowered.begin(), ToLower);
    for (const auto& [name, dwClass] : GPU_NAMES)
        if (Contains(lowered, name))
            return dwClass;
    return GPU_CLASS_OTHER;
}

std::pair<uint32_t, uint32_t> ParseVersion(std::string_view version)
{
    // Takes the first word that starts with two numbers joined by a dot: "OpenGL ES 2.0" fails on
    // its first two words and gives {2, 0}. Without such a word the answer is 1.1, which
    // `ParseDeviceStrings` treats as a version without built-in framebuffer objects.
    for (const std::string_view token : SplitTokens(version, " "))
        if (uint32_t dwMajor = 0, dwMinor = 0; CScanner(token).Read(dwMajor).Expect(".").Read(dwMinor))
            return {dwMajor, dwMinor};
    return {1, 1};
}

uint32_t ParseExtensions(std::string_view extensions)
{
    if (extensions.empty() || extensions.size() > MAX_EXTENSIONS_LENGTH)
        return 0;

    uint32_t dwCaps = 0;
    LogText("GL Extensions:");
    for (const std::string_view name : SplitTokens(extensions, " "))
    {
        LogText(name);
        // Whole names are compared. A search for a substring would also accept a longer extension
        // name that merely begins like a known one.
        const auto* pKnown = std::ranges::find(EXTENSIONS, name, &tagEXTENSION::name);
        if (pKnown != std::end(EXTENSIONS) && !(pKnown->pDisable && rsCurrent.*pKnown->pDisable))
            dwCaps |= pKnown->dwCaps;
    }
    return dwCaps;
}

void LogCaps()
{
    std::string names;
    for (const auto& [dwCap, name] : CAP_NAMES)
        if (HasCaps(dwCap))
            names += name;
    if (!names.empty())
        Log(LOG_NORMAL, "Caps: %s", names.c_str());
}

// The type comes from the field, so the compiler cannot tell when the name belongs to a function
// with another signature.
template <typename TProc>
void FetchProc(TProc& pfnProc, const char* szName)
{
    pfnProc = reinterpret_cast<TProc>(GetGLProcAddress(szName));
}

void FetchMultisampleProcs()
{
    // Clears the table before fetching, so pointers from an earlier probe do not survive, and a
    // GPU class without a branch below ends with nulls.
    tagMULTISAMPLEPROCS& procs = MultisampleProcs = {};
    if (rsCurrent.dwGPUClass == GPU_CLASS_POWERVR)
    {
        FetchProc(procs.pfnRenderbufferStorage, "glRenderbufferStorageMultisampleIMG");
        FetchProc(procs.pfnFramebufferTexture, "glFramebufferTexture2DMultisampleIMG");
    }
    else if (rsCurrent.dwGPUClass == GPU_CLASS_ANGLE)
    {
        FetchProc(procs.pfnRenderbufferStorage, "glRenderbufferStorageMultisampleANGLE");
        FetchProc(procs.pfnBlitFramebuffer, "glBlitFramebufferANGLE");
        if (HasCaps(RCAPS_FBO_MSAA) && procs.pfnRenderbufferStorage && procs.pfnBlitFramebuffer)
            rsCurrent.dwSamples = MULTISAMPLE_COUNT;
    }
}
} // namespace

void LoadTextureSwitches(const CIniFile& config)
{
    // The present value serves as the default, so a missing key changes nothing; any number but 0
    // turns the switch on.
    for (const auto& [key, pSwitch] : TEXTURE_SWITCHES)
        rsCurrent.*pSwitch = config.GetInt(CONFIG_SECTION, key, rsCurrent.*pSwitch) != 0;
}

void ParseDeviceStrings(const tagDEVICESTRINGS& strings)
{
    LogDeviceString("GL_VENDOR", strings.szVendor);
    rsCurrent.dwGPUClass = ClassifyGpu(LogDeviceString("GL_RENDERER", strings.szRenderer));
    std::tie(rsCurrent.dwGLMajor, rsCurrent.dwGLMinor) = ParseVersion(LogDeviceString("GL_VERSION", strings.szVersion));
    LogDeviceString("GL_SHADING_LANGUAGE_VERSION", strings.szShadingLanguage);
    Log(LOG_NORMAL, "Version %d.%d", rsCurrent.dwGLMajor, rsCurrent.dwGLMinor);

    // From version 2 on, these two are part of GL itself and a driver need not list them. This
    // assignment also drops the bits of an earlier probe, so it has to come before the extensions
    // are added.
    rsCurrent.dwCaps = rsCurrent.dwGLMajor > 1 ? RCAPS_NONPOW2 | RCAPS_FBO : 0;
    rsCurrent.dwCaps |= ParseExtensions(strings.szExtensions ? strings.szExtensions : "");
    rsCurrent.dwMipFilter = GL_LINEAR_MIPMAP_NEAREST;
    // One of these three formats is enough; ETC alone does not count.
    rsCurrent.bTexQuality = HasCaps(RCAPS_S3TC) || HasCaps(RCAPS_PVRTC) || HasCaps(RCAPS_AMDTC);
    bDecodeDXT = !HasCaps(RCAPS_S3TC);

    Log(LOG_NORMAL, "GPU Class: %d", rsCurrent.dwGPUClass);
    LogCaps();
}

bool ProbeDeviceCaps()
{
    DeviceStrings = {QueryString(GL_VENDOR), QueryString(GL_RENDERER), QueryString(GL_VERSION),
                     QueryString(GL_SHADING_LANGUAGE_VERSION), QueryString(GL_EXTENSIONS)};
    ParseDeviceStrings(DeviceStrings);

    rsCurrent.iMaxTextureSize = QueryLimit(GL_MAX_TEXTURE_SIZE, "Max texture size");
    rsCurrent.iMaxTextureUnits = QueryLimit(GL_MAX_TEXTURE_IMAGE_UNITS, "Max texture image units");
    rsCurrent.iMaxVertexAttribs = QueryLimit(GL_MAX_VERTEX_ATTRIBS, "Max vertex attribs");
    rsCurrent.iMaxVaryings = QueryLimit(GL_MAX_VARYING_VECTORS, "Max varying vectors");
    Log(LOG_NORMAL, "Screen dimensions: %dx%d %d bit", OSEnv.dwWidth, OSEnv.dwHeight, OSEnv.dwBPP);
    Log(LOG_NORMAL, "Textures: quality %d, DDS %s, PVR %s, ATC %s, ETC %s", rsCurrent.bTexQuality, OnOrOff(!bDecodeDXT),
        OnOrOff(HasCaps(RCAPS_PVRTC)), OnOrOff(HasCaps(RCAPS_AMDTC)), OnOrOff(HasCaps(RCAPS_ETC)));

    // The screen's framebuffer is not number 0 on every platform, so whatever is bound now is
    // taken as the default. The probe must therefore run before other code binds a target of its
    // own.
    rsCurrent.dwDefaultFramebuffer = QueryInteger(GL_FRAMEBUFFER_BINDING);
    rsCurrent.dwDefaultRenderbuffer = QueryInteger(GL_RENDERBUFFER_BINDING);
    // Shadow targets shrink to 8 by 8 on a device without depth textures.
    if (!HasCaps(RCAPS_DEPTHTEX))
        OSEnv.dwShadowRTXSize = OSEnv.dwShadowRTYSize = SHADOW_SIZE_WITHOUT_DEPTH;
    // Relies on the GPU class that `ParseDeviceStrings` has set above.
    FetchMultisampleProcs();
    return bRenderTargets;
}
