/*
 * Brings GL to a requested drawing state by comparing it with the record `rsCurrent`, so that GL
 * is called where a field differs. `SetRenderState` goes through the fields, and the helpers for
 * depth, alpha test and culling store the new value before they issue the call. Some fields, such
 * as wrapping and texturing, have no GL call here and are just recorded. The presets and
 * `COpacityScope` also switch blending directly, past that comparison: the presets then correct
 * the record, while the scope puts GL back itself.
 */
#include "Common/Render/Device/RenderState.h"

#include <algorithm>
#include <utility>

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

struct tagBLENDFUNCTION
{
    uint32_t dwBlend;
    GLenum source;
    GLenum destination;
};

// `BLEND_NONE` and `BLEND_KEEP` have no row, so a lookup gives null for both and `SetBlendMode`
// has to tell them apart.
constexpr tagBLENDFUNCTION BLEND_FUNCTIONS[] = {
    {BLEND_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
    {BLEND_ADD, GL_SRC_ALPHA, GL_ONE},
    {BLEND_SCREEN, GL_ONE, GL_ONE_MINUS_SRC_COLOR},
    {BLEND_COLOR, GL_SRC_COLOR, GL_ONE_MINUS_SRC_ALPHA},
};

/// Null for a mode that blends in no way of its own.
const tagBLENDFUNCTION* FindBlendFunction(uint32_t dwBlend)
{
    const auto found = std::ranges::find(BLEND_FUNCTIONS, dwBlend, &tagBLENDFUNCTION::dwBlend);
    return found != std::end(BLEND_FUNCTIONS) ? found : nullptr;
}

/// The mode whose function GL blends with, which `SetBlendMode` can come back to. GL is given the alpha blend when its
/// function is one that no mode names.
uint32_t GetBlendModeOfGL()
{
    GLint iSource = 0;
    GLint iDestination = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &iSource);
    glGetIntegerv(GL_BLEND_DST_RGB, &iDestination);
    for (const tagBLENDFUNCTION& function : BLEND_FUNCTIONS)
    {
        if (std::cmp_equal(function.source, iSource) && std::cmp_equal(function.destination, iDestination))
            return function.dwBlend;
    }
    // GL starts out with `GL_ONE` and `GL_ZERO`, which match no row. The record could not express
    // that, so the alpha blend replaces it.
    const tagBLENDFUNCTION& alpha = *FindBlendFunction(BLEND_ALPHA);
    EnableBlending(alpha.source, alpha.destination);
    return BLEND_ALPHA;
}

void ApplyCulling(uint32_t dwFrontFace)
{
    // 0 is no winding that `glFrontFace` accepts, so the last one stays set while culling is off.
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
    // Both fields are tested together so that `fAlphaRef` is worked out once for the pair.
    if (rsCurrent.dwAlphaRef != state.dwAlphaRef || rsCurrent.dwAlphaFunc != state.dwAlphaFunc)
    {
        rsCurrent.dwAlphaRef = state.dwAlphaRef;
        rsCurrent.dwAlphaFunc = state.dwAlphaFunc;
        rsCurrent.dwStateChanges += 2;
        RefreshAlphaRef();
    }
    // `Change` stores the request as it is; `SetAlphaKill` then stores it masked by `bAlphaTest`,
    // so it ends up false while that switch is off.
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

void ApplyPreset(tagRENDERSTATE& state, const tagPRESET& preset)
{
    state.dwPreset = preset.dwPreset;
    state.dwBlend = preset.dwBlend;
    state.bDepthWrite = preset.bSolid;
    state.dwCullFace = preset.bSolid ? GL_CW : 0;
    state.dwWrapS = state.dwWrapT = GL_REPEAT;
    state.dwExtra = 0;
    SetRenderState(state);
    // Has to follow `SetRenderState`, which sets blending by `dwBlend` and would undo the switch.
    SetGLSwitch(GL_BLEND, preset.bBlending);
    // So that the next state that differs reaches GL, and a scope taken now comes back to this blending.
    rsCurrent.dwBlend = preset.bBlending ? GetBlendModeOfGL() : BLEND_NONE;
}
} // namespace

void SetBlendMode(uint32_t dwBlend)
{
    const tagBLENDFUNCTION* pFunction = FindBlendFunction(dwBlend);
    if (dwBlend != BLEND_NONE && !pFunction)
    {
        // The record already says how GL blends, and GL goes on blending so.
        ++rsCurrent.dwStateChanges;
        return;
    }
    if (!Change(rsCurrent.dwBlend, dwBlend))
        return;
    if (pFunction)
        EnableBlending(pFunction->source, pFunction->destination);
    else
        glDisable(GL_BLEND);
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
    // `CULL_FRONT_CW` gives `GL_CW` and `CULL_NONE` gives 0; whatever else comes in,
    // `CULL_FRONT_CCW` included, gives `GL_CCW`.
    const bool bClockwise = dwMode == CULL_FRONT_CW || dwMode == GL_CW;
    const uint32_t dwFrontFace = dwMode == CULL_NONE ? 0 : bClockwise ? GL_CW : GL_CCW;
    ApplyCulling(dwFrontFace);
    rsCurrent.dwCullFace = dwFrontFace;
    ++rsCurrent.dwStateChanges;
}

void SetAlphaTestSwitch(bool bOn)
{
    rsCurrent.bAlphaTest = bOn;
    // Masks the kill with the new switch. Turning the switch off clears it, and turning it on
    // again does not bring it back until a drawing asks for it.
    SetAlphaKill(rsCurrent.bAlphaKill);
    RefreshAlphaRef();
}

void SetAlphaKill(bool bOn)
{
    rsCurrent.bAlphaKill = bOn && rsCurrent.bAlphaTest;
}

void RefreshAlphaRef()
{
    // The cast comes before the division, which would otherwise drop the fraction: 128 gives about
    // 0.502, and 255 gives 1.
    fAlphaRef = static_cast<float>(rsCurrent.dwAlphaRef) / 255;
}

void ApplyStatePreset1(tagRENDERSTATE& state)
{
    // The caller's copy keeps `BLEND_ALPHA` while the record ends as `BLEND_NONE`, so applying the
    // copy again turns blending on.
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
    // After preset 3, for example, `BLEND_NONE` turns blending off, the switch turns it on with
    // the additive function GL still holds, and the record becomes `BLEND_ADD`.
    ApplyPreset(state, {.dwPreset = 5, .dwBlend = BLEND_NONE, .bSolid = true, .bBlending = true});
}

tagRENDERSTATE GetOverlayState(uint32_t dwBlend)
{
    // Just a copy: nothing reaches GL until the caller applies it.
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
    // The factors must be read before they are replaced; `bWasBlending` was read by its member
    // initialiser, which runs before this body.
    glGetIntegerv(GL_BLEND_SRC_RGB, &iSavedSource);
    glGetIntegerv(GL_BLEND_DST_RGB, &iSavedDestination);
    glBlendColor(0, 0, 0, fOpacity);
    // With an opacity of 0.25, a pixel becomes a quarter of what is drawn plus three quarters of
    // what was there.
    EnableBlending(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
}

// `rsCurrent.dwBlend` is untouched by the scope, so it agrees with GL again afterwards. Setting
// another blend mode inside the scope would replace the constant factors.
COpacityScope::~COpacityScope()
{
    glBlendFunc(iSavedSource, iSavedDestination);
    SetGLSwitch(GL_BLEND, bWasBlending);
}
