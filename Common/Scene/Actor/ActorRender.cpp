/// Drawing an actor, on its own or as part of a scene's passes.
#include "Common/Render/Camera/Camera.h"
#include "Common/Render/Device/Fog.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Lighting/Lights.h"
#include "Common/Scene/Actor/Actor.h"
#include "Common/Scene/SceneSettings.h"

namespace
{
// About half opacity, for hidden actors that `bShowHiddenActors` lets through the cull.
constexpr uint8_t HIDDEN_ALPHA = 0x80;

// Takes the distance as a fraction of the far plane. With fog from 0.5 to 1, a depth of 0.75 gives
// half opacity. A colour that is already translucent is left as it is.
uint32_t FadeWithDistance(uint32_t dwColor, float fDistance)
{
    const float fDepth = fDistance / pCurCamera->fFar;
    if (AlphaOf(dwColor) != UINT8_MAX || fDepth <= fFogStart)
        return dwColor;
    // The division is reached only when the depth lies strictly between start and end, so the
    // divisor cannot be zero.
    return WithAlpha(dwColor, FloatToByte(fDepth >= fFogEnd ? 0 : 1 - (fDepth - fFogStart) / (fFogEnd - fFogStart)));
}
} // namespace

void CActor::Draw(CDraw pfnCallback, uint32_t dwColor, uint32_t dwCallFlags) const
{
    // The scopes are optional so that each is entered only when needed, yet lasts until the draw
    // callback has returned.
    std::optional<CLightingScope> unlit;
    if (dwCallFlags & CALLF_UNLIT)
        unlit.emplace(false);
    // Most draws take no notice of the colour, so its alpha would not be enough.
    std::optional<COpacityScope> ghostly;
    if (dwFlags & ACTF_HIDDEN)
        ghostly.emplace(HIDDEN_ALPHA / 255.0f);
    pfnCallback(*pModel, {fTime, mWorld, dwColor, dwCallFlags});
}

void CActor::Render(uint32_t dwColor, uint32_t dwCallFlags)
{
    ++ActorStats.dwConsidered;
    // Without a size the clock stands still too, as this returns before StepAnimation.
    if (!HasSize())
        return;
    // With `CALLF_NO_UPDATE` the matrices and `nVisible` of an earlier update are used as they
    // are.
    if (!(dwCallFlags & CALLF_NO_UPDATE))
        Update(dwCallFlags);

    if (pModel && AlphaOf(dwColor) != 0 && nVisible != VISIBILITY_CULLED)
    {
        if (!(dwCallFlags & (CALLF_UNLIT | CALLF_NO_LIGHT_SORT)))
            SortLights(vPos);
        Draw(pfnDraw, dwFlags & ACTF_HIDDEN ? WithAlpha(dwColor, HIDDEN_ALPHA) : dwColor, dwCallFlags);
        ++ActorStats.dwDrawn;
    }
    // Comes after the draw, so the frame shows the clock as the update saw it. Culled and fully
    // transparent actors step as well, and so keep time while out of sight.
    StepAnimation(dwCallFlags);
}

void CActor::RenderFacing(uint32_t dwColor, uint32_t dwCallFlags)
{
    FaceCamera();
    Render(dwColor, dwCallFlags);
}

// Reads the model's flags, so the caller must have checked `pModel`.
tagMESHCALLBACKS::CDraw CActor::GetPassDraw() const
{
    switch (dwActorPass)
    {
    case ACTOR_PASS_MAIN:
        return pfnDrawScene;
    case ACTOR_PASS_BLENDED:
        return (pModel->dwFlags & MODELF_BLENDED) && !(dwFlags & ACTF_NO_BLENDED) ? pfnDrawBlended : nullptr;
    case ACTOR_PASS_SPECIAL:
        return (pModel->dwFlags & MODELF_SPECIAL) && !(dwFlags & ACTF_NO_SPECIAL) ? pfnDrawSpecial : nullptr;
    }
    return nullptr;
}

// Neither updates nor steps the clock: the scene must have called Update before the passes, and
// calls StepAnimation itself.
void CActor::RenderPass(uint32_t dwColor, uint32_t dwCallFlags)
{
    // An actor goes through several passes in a frame, so only the main one adds to the
    // statistics.
    const bool bCounted = dwActorPass == ACTOR_PASS_MAIN;
    ActorStats.dwConsidered += bCounted;
    if (!HasSize() || !pModel || AlphaOf(dwColor) == 0 || nVisible == VISIBILITY_CULLED)
        return;
    if (const CDraw pfnPassDraw = GetPassDraw())
        Draw(pfnPassDraw, FadeWithDistance(dwColor, fCamDist), dwCallFlags);
    ActorStats.dwDrawn += bCounted;
}

void CActor::RenderBlendedOnly(uint32_t dwColor, uint32_t dwCallFlags)
{
    ++ActorStats.dwConsidered;
    // Goes by the second view's result, which Cull or CullSecond must have set beforehand.
    if (!pModel || AlphaOf(dwColor) == 0 || nVisible2 == VISIBILITY_CULLED)
        return;
    pfnDrawBlendedOnly(*pModel, {fTime, mWorld, dwColor, dwCallFlags | CALLF_KEEP_MATERIAL | CALLF_BLENDED_ONLY});
    ++ActorStats.dwDrawn;
}
