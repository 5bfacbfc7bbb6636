#include "Common/Render/Device/RenderState.h"

tagRENDERSTATE rsCurrent;
float fAlphaRef = 0;
bool bRenderTargets = true;
bool bDecodeDXT = true;

namespace
{
/// Stores and counts a value that differs, and tells whether it did.
template <typename T>
bool Change(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    ++rsCurrent.dwStateChanges;
    return true;
}

void EnableBlending(GLenum source, GLenum destination)
{
    glEnable(GL_BLEND);
    glBlendFunc(source, destination);
}

void ApplyCulling(uint32_t dwFrontFace)
{
    if (dwFrontFace != 0)
        glFrontFace(dwFrontFace);
    SetGLSwitch(GL_CULL_FACE, dwFrontFace != 0);
}

void ApplyDepth(const tagRENDERSTATE& state)
{
    if (Change(rsCurrent.bDepthWrite, state.bDepthWrite))
        glDepthMask(state.bDepthWrite);
    if (Change(rsCurrent.bDepthTest, state.bDepthTest))
        SetGLSwitch(GL_DEPTH_TEST, state.bDepthTest);
    if (Change(rsCurrent.dwDepthFunc, state.dwDepthFunc))
        glDepthFunc(state.dwDepthFunc);
}

void ApplyAlphaTest(const tagRENDERSTATE& state)
{
    if (rsCurrent.dwAlphaRef != state.dwAlphaRef || rsCurrent.dwAlphaFunc != state.dwAlphaFunc)
    {
        rsCurrent.dwAlphaRef = state.dwAlphaRef;
        rsCurrent.dwAlphaFunc = state.dwAlphaFunc;
        rsCurrent.dwStateChanges += 2;
        RefreshAlphaRef();
    }
    if (Change(rsCurrent.bAlphaKill, state.bAlphaKill))
        SetAlphaKill(state.bAlphaKill);
}

struct tagPRESET
{
    uint32_t dwPreset;
    uint32_t dwBlend;
    bool bSolid; ///< Writes depth and culls.
    bool bBlending;
};

/// The blend mode that says what GL does once blending has been switched on or off past the record. Switched on under
/// a mode without blending, GL blends in the way it last did, which `BLEND_KEEP` stands for.
uint32_t BlendAfterSwitch(uint32_t dwBlend, bool bBlending)
{
    if (!bBlending)
        return BLEND_NONE;
    return dwBlend == BLEND_NONE ? BLEND_KEEP : dwBlend;
}

void ApplyPreset(tagRENDERSTATE& state, const tagPRESET& preset)
{
    state.dwPreset = preset.dwPreset;
    state.dwBlend = preset.dwBlend;
    state.bDepthWrite = preset.bSolid;
    state.dwCullFace = preset.bSolid ? GL_CW : 0;
    state.dwWrapS = state.dwWrapT = GL_REPEAT;
    state.dwExtra = 0;
    SetRenderState(state);
    SetGLSwitch(GL_BLEND, preset.bBlending);
    // So that the next state that differs reaches GL.
    rsCurrent.dwBlend = BlendAfterSwitch(rsCurrent.dwBlend, preset.bBlending);
}
} // namespace

void SetBlendMode(uint32_t dwBlend)
{
    if (!Change(rsCurrent.dwBlend, dwBlend))
        return;
    switch (dwBlend)
    {
    case BLEND_NONE:
        return glDisable(GL_BLEND);
    case BLEND_ALPHA:
        return EnableBlending(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    case BLEND_ADD:
        return EnableBlending(GL_SRC_ALPHA, GL_ONE);
    case BLEND_SCREEN:
        return EnableBlending(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    case BLEND_COLOR:
        return EnableBlending(GL_SRC_COLOR, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void SetRenderState(const tagRENDERSTATE& state)
{
    Change(rsCurrent.dwPreset, state.dwPreset);
    SetBlendMode(state.dwBlend);
    ApplyDepth(state);
    ApplyAlphaTest(state);
    if (Change(rsCurrent.dwCullFace, state.dwCullFace))
        ApplyCulling(state.dwCullFace);
    Change(rsCurrent.bTexture, state.bTexture);
    Change(rsCurrent.bRebind, state.bRebind);
    Change(rsCurrent.dwWrapS, state.dwWrapS);
    Change(rsCurrent.dwWrapT, state.dwWrapT);
    Change(rsCurrent.dwExtra, state.dwExtra);
}

void SetCullMode(uint32_t dwMode)
{
    const bool bClockwise = dwMode == CULL_FRONT_CW || dwMode == GL_CW;
    const uint32_t dwFrontFace = dwMode == CULL_NONE ? 0 : bClockwise ? GL_CW : GL_CCW;
    ApplyCulling(dwFrontFace);
    rsCurrent.dwCullFace = dwFrontFace;
    ++rsCurrent.dwStateChanges;
}

void SetAlphaTestSwitch(bool bOn)
{
    rsCurrent.bAlphaTest = bOn;
    SetAlphaKill(rsCurrent.bAlphaKill);
    RefreshAlphaRef();
}

void SetAlphaKill(bool bOn)
{
    rsCurrent.bAlphaKill = bOn && rsCurrent.bAlphaTest;
}

void RefreshAlphaRef()
{
    fAlphaRef = static_cast<float>(rsCurrent.dwAlphaRef) / 255;
}

void ApplyStatePreset1(tagRENDERSTATE& state)
{
    ApplyPreset(state, {.dwPreset = 1, .dwBlend = BLEND_ALPHA, .bSolid = true, .bBlending = false});
}

void ApplyStatePreset2(tagRENDERSTATE& state)
{
    ApplyPreset(state, {.dwPreset = 1, .dwBlend = BLEND_ALPHA, .bSolid = true, .bBlending = true});
}

void ApplyStatePreset3(tagRENDERSTATE& state)
{
    ApplyPreset(state, {.dwPreset = 3, .dwBlend = BLEND_ADD, .bSolid = false, .bBlending = true});
}

void ApplyStatePreset4(tagRENDERSTATE& state)
{
    ApplyPreset(state, {.dwPreset = 5, .dwBlend = BLEND_NONE, .bSolid = true, .bBlending = true});
}

tagRENDERSTATE GetOverlayState(uint32_t dwBlend)
{
    tagRENDERSTATE state = rsCurrent;
    state.dwBlend = dwBlend;
    state.bDepthTest = state.bDepthWrite = false;
    state.dwCullFace = 0;
    state.bWireframe = false;
    state.bTexture = true;
    return state;
}

COpacityScope::COpacityScope(float fOpacity)
{
    glGetIntegerv(GL_BLEND_SRC_RGB, &iSavedSource);
    glGetIntegerv(GL_BLEND_DST_RGB, &iSavedDestination);
    glBlendColor(0, 0, 0, fOpacity);
    EnableBlending(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
}

COpacityScope::~COpacityScope()
{
    glBlendFunc(iSavedSource, iSavedDestination);
    SetGLSwitch(GL_BLEND, bWasBlending);
}
