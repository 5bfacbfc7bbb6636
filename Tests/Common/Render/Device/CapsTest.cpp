/*
 * Feeds made-up device strings to ParseDeviceStrings and checks the GPU class, version and
 * capability bits that it leaves in rsCurrent. Texture switches have to be loaded from the
 * configuration before the strings are parsed, since they decide which extensions count.
 */
#include "Common/Render/Device/Caps.h"

#include "Common/Core/Files/IniFile.h"
#include "Common/Core/Hooks.h"
#include "Common/Render/Device/RenderState.h"
#include "Tests/Support/SandboxTest.h"

using namespace testing;

namespace
{
// What a version of 2.0 or 3.2 gives by itself, without a single extension.
constexpr uint32_t VERSION_CAPS = RCAPS_NONPOW2 | RCAPS_FBO;

class CCapsTest : public CCoreTest
{
    CScopedValue<tagRENDERSTATE> state{rsCurrent, {}};
};

TEST_F(CCapsTest, TheFirstNameThatTheRendererContainsGivesTheClass)
{
    // "ANGLE (Tegra 3)" holds two known names and must give Tegra, so that name has to be tried
    // before ANGLE.
    const std::pair<const char*, uint32_t> cases[] = {
        {"PowerVR SGX", GPU_CLASS_POWERVR}, {"APPLE A7", GPU_CLASS_POWERVR}, {"ANGLE (Tegra 3)", GPU_CLASS_TEGRA},
        {"ANGLE (D3D)", GPU_CLASS_ANGLE},   {"Mali-400", GPU_CLASS_MALI},    {"Adreno 320", GPU_CLASS_ADRENO},
        {"llvmpipe", GPU_CLASS_OTHER},      {nullptr, GPU_CLASS_OTHER},
    };
    for (const auto& [szRenderer, dwClass] : cases)
    {
        ParseDeviceStrings({.szRenderer = szRenderer});
        EXPECT_EQ(rsCurrent.dwGPUClass, dwClass) << PrintToString(szRenderer);
    }
    EXPECT_THAT(ReadLog(), HasSubstr("GL_RENDERER: N/A"));
}

TEST_F(CCapsTest, TheVersionIsTheFirstTokenWithTwoNumbers)
{
    // "7" has one number and is passed over, "3.2" is taken, and "22.3" comes too late to matter.
    ParseDeviceStrings({.szVersion = "OpenGL ES 7 3.2 Mesa 22.3"});
    EXPECT_THAT(std::tie(rsCurrent.dwGLMajor, rsCurrent.dwGLMinor, rsCurrent.dwCaps), FieldsAre(3, 2, VERSION_CAPS));
    // No token has two numbers, so the version falls back to 1.1 and brings no capabilities.
    ParseDeviceStrings({.szVersion = "OpenGL ES 2"});
    EXPECT_THAT(std::tie(rsCurrent.dwGLMajor, rsCurrent.dwGLMinor, rsCurrent.dwCaps), FieldsAre(1, 1, 0));
}

TEST_F(CCapsTest, ExtensionsGiveCapsUnlessTheConfigurationDisablesThem)
{
    const std::string all = "GL_EXT_texture_compression_s3tc GL_IMG_texture_compression_pvrtc "
                            "GL_AMD_compressed_ATC_texture GL_OES_compressed_ETC1_RGB8_texture";
    // Names count whole and in their exact case, so gl_ext_bgra and GL_EXT_bgra2 give nothing. The
    // last list is padded to 16384 characters, and one that long is dropped entirely instead of
    // being read in part.
    const struct
    {
        std::string extensions;
        std::string config;
        uint32_t dwCaps;
        // ETC alone is not enough: with PVRTC beside it this is true, without it false.
        bool bQuality;
    } cases[] = {
        {all, "", 0x7f0, true},
        {all, "DisableDXT=1\nDisableATC=1", RCAPS_PVRTC | RCAPS_ETC, true},
        {all, "DisableDXT=1\nDisableATC=1\nDisablePVR=1", RCAPS_ETC, false},
        {all, "DisableETC=1", 0x3f0, true},
        {"GL_EXT_texture_compression_dxt1", "DisableDXT=1", 0x30, false},
        {"gl_ext_bgra GL_EXT_bgra2 GL_OES_depth_texture", "", RCAPS_DEPTHTEX, false},
        {all + std::string(16384 - all.size(), ' '), "", 0, false},
    };
    for (const auto& [extensions, settings, dwCaps, bQuality] : cases)
    {
        SCOPED_TRACE(extensions.substr(0, 40) + ' ' + settings);
        CIniFile config;
        config.Parse("[Config]\n" + settings);
        // A bit left from the case before would otherwise pass for one found in this case.
        rsCurrent = {};
        LoadTextureSwitches(config);
        ParseDeviceStrings({.szVersion = "2.0", .szExtensions = extensions.c_str()});
        EXPECT_EQ(rsCurrent.dwCaps, dwCaps | VERSION_CAPS);
        EXPECT_EQ(rsCurrent.bTexQuality, bQuality);
        EXPECT_EQ(bDecodeDXT, !(dwCaps & RCAPS_DXT5_RGBA));
    }
}
} // namespace
