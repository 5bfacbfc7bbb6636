/*
 * Starts and stops the renderer in a fixed order. InitRendererDefaults fills the rsCurrent record;
 * InitRenderer then probes the device, brings GL in line with the record, loads textures and
 * fonts, sizes the render target and starts the shaders. ShutdownRenderer takes this down again
 * and also copes with a start-up that stopped halfway.
 */
#include "Common/Render/Renderer.h"

#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Log/Log.h"
#include "Common/Render/Device/Caps.h"
#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Device/Viewport.h"
#include "Common/Render/Device/VirtualScreen.h"
#include "Common/Render/Draw/VertexAttribs.h"
#include "Common/Render/Draw/View2D.h"
#include "Common/Render/Hooks.h"
#include "Common/Render/Lighting/Lights.h"
#include "Common/Render/Lighting/Shading.h"
#include "Common/Render/Shaders/PostEffects.h"
#include "Common/Render/Shaders/ShaderMaster.h"
#include "Common/Render/Targets/RenderTarget.h"
#include "Common/Render/Text/Fonts.h"
#include "Common/Render/Textures/TextureUpload.h"

namespace
{
constexpr uint32_t DITHERED_BPP = 16;

void SetStateDefaults()
{
    rsCurrent.dwPreset = 1;
    rsCurrent.dwBlend = BLEND_ALPHA;
    rsCurrent.bDepthTest = rsCurrent.bDepthWrite = true;
    rsCurrent.dwDepthFunc = GL_LEQUAL;
    rsCurrent.bAlphaKill = true;
    rsCurrent.dwAlphaFunc = GL_ALWAYS;
    rsCurrent.dwCullFace = GL_CW;
    rsCurrent.bLighting = true;
    rsCurrent.bTexture = true;
    rsCurrent.dwWrapS = rsCurrent.dwWrapT = GL_REPEAT;
    rsCurrent.fEffect3 = 0.5f;
    rsCurrent.fFade = 1;
    rsCurrent.fFadeStep = 0.0625f;
    rsCurrent.dwBackend = SHADER_BACKEND_GLSL;
    rsCurrent.dwAttribAllow = VTX_LAYOUT_MESH | VTX_ATTR_COLOR0 | VTX_ATTR_BLENDWEIGHT | VTX_ATTR_BLENDINDICES;
}

void ChooseVertexFormat()
{
    // Without half floats in the device, zero selects regular vertices, whatever was configured.
    if (!HasCaps(RCAPS_HALFFLOAT))
        rsCurrent.dwHalfAttribs = 0;
    Log(LOG_NORMAL, "Using %s vertices padded to %d bytes", rsCurrent.dwHalfAttribs != 0 ? "packed" : "regular",
        rsCurrent.dwVertexPadding);
}

/// Makes GL agree with the record, from where `SetRenderState` keeps the two in step.
void ApplyDefaultState()
{
    glClearColor(vFogRGBA.x, vFogRGBA.y, vFogRGBA.z, vFogRGBA.w);
    // The depth function, depth test and blending are literals that match SetStateDefaults, so a
    // change of those defaults must be made here too.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    // Despite its name, dwCullFace holds a winding: it says which side is the front, and back
    // faces are the ones culled.
    glFrontFace(rsCurrent.dwCullFace);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    SetAlphaTestSwitch(rsCurrent.bAlphaTest);
    SetVertexAttribMask(VTX_LAYOUT_MESH, true);
    // Dithering hides the colour steps of a 16-bit screen.
    SetGLSwitch(GL_DITHER, OSEnv.dwBPP == DITHERED_BPP);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void ChooseTargetFormat()
{
    OSEnv.dwRTFormat = GL_RGB;
    // A side of 0 means that none was chosen, and the screen's own side is used.
    OSEnv.dwRTXSize = FitTextureSide(OSEnv.dwRTXSize != 0 ? OSEnv.dwRTXSize : OSEnv.dwWidth);
    OSEnv.dwRTYSize = FitTextureSide(OSEnv.dwRTYSize != 0 ? OSEnv.dwRTYSize : OSEnv.dwHeight);
    Log(LOG_NORMAL, "Render target dimensions: %dx%d", OSEnv.dwRTXSize, OSEnv.dwRTYSize);
}

void StartShading()
{
    // Stored in the global before Init, so GetShaderMaster already returns it while Init runs.
    pShaderMaster = std::make_unique<CShaderMaster>();
    pShaderMaster->Init();
    InitLighting(false);
    SetMaterial(nullptr);

    OSEnv.bAnisotropy = HasCaps(RCAPS_ANISOTROPY);
    if (OSEnv.bAnisotropy)
        OSEnv.dwAnisotropy = ANISOTROPY_HIGHEST;
}

void StopShading()
{
    // The pop may still upload to the current program, so it precedes the release of the shaders.
    // After a failed start-up the stack may be empty and the master null; both are handled.
    ShutdownLighting();
    if (pShaderMaster)
        pShaderMaster->Release();
    pShaderMaster.reset();
}
} // namespace

void InitRendererDefaults()
{
    InstallNotices();
    ResetMatrices();
    SetStateDefaults();
    SetFogDefaults();
}

bool InitRenderer()
{
    // The capabilities come first, as ChooseVertexFormat and StartShading ask for them.
    ProbeDeviceCaps();
    ChooseVertexFormat();
    ApplyDefaultState();
    // Must come before StartShading, or the grey defaults would overwrite the default material.
    SetShadingDefaults();
    LoadDefaultTextures();
    if (!InitFonts("Data/Res/Fnt/Mini"))
        return false;

    ResetAlerts();
    ChooseTargetFormat();
    StartShading();

    OSEnv.dwFrames = 0;
    SetVirtualScreen(false, OSEnv.dwWidth, OSEnv.dwHeight);
    Set2DView({.fRight = GetScreenSize().x, .fTop = GetScreenSize().y});
    ResetFrameTimer();
    return true;
}

void ShutdownRenderer()
{
    // The shaders go first, since they give back targets of their own.
    StopShading();
    FreeRenderTargets();
    ResetAlerts();
    FreeFonts();
    FreeAllTextures();
    ResetVirtualScreen();
    // Back to the members' initial values, not to those of SetStateDefaults, so another start
    // needs InitRendererDefaults first.
    rsCurrent = {};
}

CShaderMaster* GetShaderMaster()
{
    return pShaderMaster.get();
}

void SetAntialiasing(bool) {}

void SetSwapInterval(uint32_t) {}
