/// The renderer's device state. Drawing code applies changed copies of it, and only the differences reach GL.
#pragma once

#include "Common/Render/Device/GL.h"
#include "Platform/System/Handle.h"

#include <array>
#include <cstdint>

struct tagITEXINFO;

/// Bits of `tagRENDERSTATE::dwCaps`.
constexpr uint32_t RCAPS_DXT1_RGB = 0x00000010;
constexpr uint32_t RCAPS_DXT1_RGBA = 0x00000020;
constexpr uint32_t RCAPS_DXT3_RGBA = 0x00000040;
constexpr uint32_t RCAPS_DXT5_RGBA = 0x00000080;
constexpr uint32_t RCAPS_PVRTC = 0x00000100;
constexpr uint32_t RCAPS_AMDTC = 0x00000200;
constexpr uint32_t RCAPS_ETC = 0x00000400;
constexpr uint32_t RCAPS_BGRA = 0x00000800;
constexpr uint32_t RCAPS_NONPOW2 = 0x00001000;
constexpr uint32_t RCAPS_ANISOTROPY = 0x00002000;
constexpr uint32_t RCAPS_DEPTHTEX = 0x00004000;
constexpr uint32_t RCAPS_MATRIX_PALETTE = 0x00010000;
constexpr uint32_t RCAPS_HALFFLOAT = 0x00100000;
constexpr uint32_t RCAPS_FBO = 0x10000000;
constexpr uint32_t RCAPS_FBO_MSAA = 0x20000000;
constexpr uint32_t RCAPS_S3TC = RCAPS_DXT1_RGB | RCAPS_DXT1_RGBA | RCAPS_DXT3_RGBA | RCAPS_DXT5_RGBA;

constexpr uint32_t GPU_CLASS_OTHER = 0;
constexpr uint32_t GPU_CLASS_TEGRA = 1;
constexpr uint32_t GPU_CLASS_POWERVR = 2;
constexpr uint32_t GPU_CLASS_MALI = 3;
constexpr uint32_t GPU_CLASS_ADRENO = 4;
constexpr uint32_t GPU_CLASS_ANGLE = 5;

constexpr uint32_t BLEND_NONE = 0;
constexpr uint32_t BLEND_ALPHA = 1;
constexpr uint32_t BLEND_ADD = 2;
constexpr uint32_t BLEND_KEEP = 3; ///< GL goes on blending as it did; the record never holds it.
constexpr uint32_t BLEND_SCREEN = 4;
constexpr uint32_t BLEND_COLOR = 5; ///< Like `BLEND_ALPHA`, with the source weighed by its own colour.

/// Phases of the screen fade. The game starts one and ends it; the overlay pass moves it on to its `_DONE` phase.
constexpr uint32_t FADE_NONE = 0;
constexpr uint32_t FADE_IN = 1;
constexpr uint32_t FADE_OUT = 2;
constexpr uint32_t FADE_IN_DONE = 3;
constexpr uint32_t FADE_OUT_DONE = 4;

/// Arguments of `SetCullMode`.
constexpr uint32_t CULL_NONE = 1;
constexpr uint32_t CULL_FRONT_CCW = 2;
constexpr uint32_t CULL_FRONT_CW = 3;

constexpr size_t MAX_TEXTURE_UNITS = 8;
/// `dwSamples` while multisampling is on.
constexpr uint32_t MULTISAMPLE_COUNT = 4;

struct tagRENDERSTATE
{
    bool operator==(const tagRENDERSTATE&) const = default;

    // The device, as the probe found it.
    uint32_t dwGLMajor = 0;
    uint32_t dwGLMinor = 0;
    uint32_t dwGPUClass = 0;
    uint32_t dwCaps = 0;
    uint32_t dwMipFilter = 0; ///< For textures that bring mip levels.
    int32_t iMaxTextureSize = 0;
    int32_t iMaxVertexAttribs = 0;
    int32_t iMaxVaryings = 0;
    int32_t iMaxTextureUnits = 0;
    uint32_t dwDefaultFramebuffer = 0; ///< The window's.
    uint32_t dwDefaultRenderbuffer = 0;

    // From the user configuration.
    bool bDisableDXT = false;
    bool bDisablePVR = false;
    bool bDisableATC = false;
    bool bDisableETC = false;
    bool bForcePOW2 = false;

    // How things are drawn.
    uint32_t dwPreset = 0;
    uint32_t dwBlend = 0;
    bool bDepthTest = false;
    bool bDepthWrite = false;
    uint32_t dwDepthFunc = 0;
    bool bAlphaTest = false; ///< The shaders are built with the alpha test.
    bool bAlphaKill = false; ///< The drawing asks for it.
    uint32_t dwAlphaRef = 0;
    uint32_t dwAlphaFunc = 0;
    uint32_t dwCullFace = 0; ///< The winding of the faces that are kept, or 0 to keep all.
    bool bWireframe = false;
    bool bLighting = false;
    bool bSpecular = false;
    bool bFresnel = false;
    bool bTexture = false;        ///< Without it every bind takes the white texture.
    bool bRebind = false;         ///< Binds go past the unit cache.
    bool bCompressedOnly = false; ///< Uncompressed textures show red.
    bool bTexQuality = false;     ///< Without it the loaders skip a file's top mip level.
    uint32_t dwWrapS = 0;
    uint32_t dwWrapT = 0;
    uint32_t dwExtra = 0;

    // Switches of the debug menu, and values of the shader layer's effect interface.
    uint32_t dwMirrors = 0;
    uint32_t dwEffect0 = 0;
    uint32_t dwShadowMode = 0;
    uint32_t dwSFlags = 0;
    uint32_t dwFrameWord = 0;
    bool bPSM = false;
    uint32_t dwDecals = 0;
    uint32_t dwParticles = 0;
    bool bLightmaps = false;
    uint32_t dwNormalMaps = 0;
    uint32_t dwSpecularMaps = 0;
    uint32_t dwEnvMaps = 0;
    uint32_t dwRefractions = 0;
    bool bNoPostFX = false; ///< The frame leaves the two bloom steps to the game.
    uint32_t dwBloom = 0;
    uint32_t dwBlur = 0;
    uint32_t dwSamples = 0;
    bool bAntialias = false;
    bool bScreenshot = false; ///< The end of the frame saves one.
    bool bInstancing = false; ///< The world-view matrix travels as constant vertex attributes.
    bool bReducedView = false;
    uint32_t dwEffect1 = 0;
    uint32_t dwEffect2 = 0;
    float fEffect3 = 0;

    // The screen fade.
    uint32_t dwFade = 0;
    uint32_t dwFadeColor = 0;
    float fFade = 0;     ///< 1 shows the scene and 0 hides it.
    float fFadeStep = 0; ///< For each reference frame.

    // Shaders and vertices.
    bool bPositionOnly = false; ///< Vertex buffers bind only what places a vertex.
    uint32_t dwRenderMode = 0;
    uint32_t dwRenderModeFrame = 0;
    uint32_t dwBackend = 0;
    bool bPixelLighting = false;
    uint32_t dwEffect4 = 0;
    uint32_t dwEffect5 = 0;
    uint32_t dwAttribAllow = 0;
    uint32_t dwHalfAttribs = 0; ///< The `VTX_ATTR_*` that new vertex buffers store as half floats.
    uint32_t dwVertexPadding = 0;
    uint32_t dwAttribArrays = 0;
    uint32_t dwTexCoordUnit = 0;
    uint32_t dwShaderLookup = 0;

    // What is bound.
    bool bTargetBound = false;
    uint32_t dwActiveUnit = 0;
    std::array<tagITEXINFO*, MAX_TEXTURE_UNITS> htexBound{};

    // Counters. Each frame starts them anew, but for `dwDraws`.
    uint32_t dwWorldSets = 0;
    uint32_t dwViewSets = 0;
    uint32_t dwProjSets = 0;
    uint32_t dwDraws = 0;
    uint32_t dwTris = 0;
    uint32_t dwTexBinds = 0;
    uint32_t dwMatChanges = 0;
    uint32_t dwStateChanges = 0;
    uint32_t dwLightChanges = 0;
    uint32_t dwTexBytes = 0;

    bool bVirtualScreen = false;
};

extern tagRENDERSTATE rsCurrent;
/// `dwAlphaRef` from 0 to 1, for the shaders.
extern float fAlphaRef;
extern bool bRenderTargets;
/// The device cannot sample DXT blocks, so the loader decodes them.
extern bool bDecodeDXT;

/// Whether the device has every one of these `RCAPS_*`.
inline bool HasCaps(uint32_t dwCaps)
{
    return (rsCurrent.dwCaps & dwCaps) == dwCaps;
}

inline tagRENDERSTATE GetRenderState()
{
    return rsCurrent;
}

/// Takes the preset, blend, depth, alpha-test, cull, texturing, wrap and extra fields, and ignores all others.
void SetRenderState(const tagRENDERSTATE& state);

/// Changes the culling whatever the record says, and the record with it. `GL_CW` is taken for `CULL_FRONT_CW`.
void SetCullMode(uint32_t dwMode);
void SetAlphaTestSwitch(bool bOn);
void SetAlphaKill(bool bOn);
void RefreshAlphaRef();

/// Each changes the copy, applies it and then switches blending past it: the first one off, the others on. The record
/// says what GL does afterwards: the fourth leaves it blending in the way it last did.
void ApplyStatePreset1(tagRENDERSTATE& state);
void ApplyStatePreset2(tagRENDERSTATE& state);
void ApplyStatePreset3(tagRENDERSTATE& state);
void ApplyStatePreset4(tagRENDERSTATE& state);

/// The current state, changed for textured pictures that lie over everything: no depth and no culling.
tagRENDERSTATE GetOverlayState(uint32_t dwBlend = BLEND_ALPHA);

/// Applies the state of before when the scope is left.
class [[nodiscard]] CRenderStateScope : CPinned
{
public:
    CRenderStateScope() = default;
    explicit CRenderStateScope(const tagRENDERSTATE& state) { SetRenderState(state); }
    ~CRenderStateScope() { SetRenderState(saved); }

private:
    tagRENDERSTATE saved = rsCurrent;
};

/// `SetRenderState` for the blend mode alone. `BLEND_KEEP`, or any value that names no mode, leaves GL and the record
/// as they are and counts a change each time.
void SetBlendMode(uint32_t dwBlend);

/// Blends another way until the scope is left.
class [[nodiscard]] CBlendScope : CPinned
{
public:
    explicit CBlendScope(uint32_t dwBlend) { SetBlendMode(dwBlend); }
    ~CBlendScope() { SetBlendMode(dwSaved); }

private:
    uint32_t dwSaved = rsCurrent.dwBlend;
};

/// Until the scope is left, whatever is drawn is this opaque, regardless of its own alpha. Changes GL behind the
/// record.
class [[nodiscard]] COpacityScope : CPinned
{
public:
    explicit COpacityScope(float fOpacity);
    ~COpacityScope();

private:
    bool bWasBlending = glIsEnabled(GL_BLEND);
    GLint iSavedSource = 0;
    GLint iSavedDestination = 0;
};
