/*
 * Runs three kinds of weather. Snow and rain keep lists of short-lived particles: `Update` moves
 * them, removes the finished ones and then makes new ones around the camera's target, while
 * `Render` streams them as quads. Snow changes its motion, lifetime and size with the mode,
 * whereas fog is a single large quad that drifts across the screen and starts again. Each `Update`
 * and `Render` gives true even with nothing to show, so weather runs until it is deleted.
 */
#include "Common/Interface/Particles/Weather.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Random.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Render/Camera/Camera.h"
#include "Common/Render/Draw/View2D.h"

#include <algorithm>

namespace
{
constexpr uint32_t SNOW_COLOR = 0x80ffffff;
constexpr float SNOW_WORLD_SPEED = 0.15f;
constexpr float SNOW_WORLD_HALF_SIZE = 0.25f;
constexpr float SNOW_SCREEN_SPEED = 1.15f;
constexpr float SNOW_SCREEN_HALF_SIZE = 5;

constexpr uint32_t RAIN_COLOR = 0xff808080;
constexpr float RAIN_SPEED = 10;
constexpr float RAIN_PEAK_ALPHA = 0.35f;
constexpr tagVEC2 RAIN_HALF_SIZE = {7.5f, 60};

constexpr uint32_t FOG_COLOR = 0xc0ffffff;
constexpr float FOG_HALF_SIZE = 400;
constexpr float FOG_BREATH_DEPTH = 0.05f;
constexpr float FOG_BREATH_SPEED = 0.01f;

/// One of `dwCount` whole numbers from the first on.
float RandomFrom(int32_t iFirst, uint32_t dwCount)
{
    // A count of 0 is taken as 1, which avoids a division by zero and gives the first number. From
    // -2 with a count of 3, the results are -2, -1 and 0.
    return static_cast<float>(iFirst + static_cast<int32_t>(Rand() % std::max(dwCount, 1u)));
}

/// A place along a side of the screen, counted from the middle.
float RandomAcross(uint32_t dwSide)
{
    // A side of 800 gives -400 to 399.
    return RandomFrom(-static_cast<int32_t>(dwSide / 2), dwSide);
}

/// A place above the screen's top edge, or reaching down to its middle with a band as high as the screen.
float RandomAbove(uint32_t dwBand)
{
    // With a height of 600 the top edge is at -300. A band of 300 gives -600 to -301, and a band
    // of 600 gives -600 to -1.
    return RandomFrom(-static_cast<int32_t>(OSEnv.dwHeight), dwBand);
}

/// This frame's sideways drift: some gusts of one strength, from two against the axis on.
float Gust(float fStrength, uint32_t dwKinds)
{
    // Three kinds at 0.05 give -0.1, -0.05 or 0 per reference frame, so the drift never goes along
    // the axis. Four kinds at 0.25 reach from -0.5 to 0.25, still leaning against it.
    return OSEnv.fFI * fStrength * RandomFrom(-2, dwKinds);
}

void DriftInWorld(tagSNOWFLAKE& particle)
{
    particle.fX += Gust(0.05f, 3);
    particle.fZ += Gust(0.05f, 3);
}

/// Particles are born by the frame, so half the frame rate takes twice the attempts.
uint32_t SpawnAttempts(uint32_t dwAtFullRate)
{
    return OSEnv.bSync ? 2 * dwAtFullRate : dwAtFullRate;
}

bool HasExpired(const tagSNOWFLAKE& particle)
{
    return SecondsSince(particle.dwBirth) > 1;
}

/// Fades in and out over the particle's second.
uint32_t FadeByAge(uint32_t dwColor, const tagSNOWFLAKE& particle, float fPeak)
{
    // The sine is 0 at birth, 1 after half a second and 0 again at one second. Past that it turns
    // negative, and the clamp keeps the alpha at 0.
    return WithAlpha(dwColor, FloatToByte(std::max(0.0f, std::sin(PI * SecondsSince(particle.dwBirth))) * fPeak));
}
} // namespace

void CWeatherEmitter::BuildQuad(CQuad quad, const tagVEC3& vCenter, const tagVEC3& vRight, const tagVEC3& vUp,
                                uint32_t dwQuadColor) const
{
    CEmitter::BuildQuad(quad, vCenter, vRight, vUp, dwQuadColor);
    // Moves the finished quad so that positions count from the middle of the view, as
    // `RandomAcross` and `RandomAbove` assume.
    if (IsOnScreen())
        HangQuadFrom(quad, Get2DViewRect().Center());
}

tagSNOWFLAKE* CPrecipitation::AddAtTarget(const tagVEC3& vOffset)
{
    // The offset is added to the camera's target in both modes. The sum's w becomes the scale,
    // which snow on the screen replaces after the call.
    const tagVEC4 v = pCurCamera->vTarget + vOffset;
    tagSNOWFLAKE* pParticle = llParticles.AddNew();
    if (pParticle)
    {
        pParticle->fX = v.x;
        pParticle->fY = v.y;
        pParticle->fZ = v.z;
        pParticle->fScale = v.w;
        pParticle->dwBirth = pTimer->dwTicks;
    }
    return pParticle;
}

bool CSnow::InitBuffer(tagVBINFO* pBuffer, tagITEXINFO* pImage)
{
    Attach(pBuffer, pImage, EMITTER_LAYER_ADD);
    dwColor = SNOW_COLOR;
    return true;
}

bool CSnow::Update()
{
    llParticles.RemoveIf([this](tagSNOWFLAKE& flake) {
        // On the screen a flake lives until it has fallen far enough, whatever its age. Counted
        // from the middle, a height of 600 puts the bottom edge at 300, so it is well out of sight
        // at 600.
        if (IsOnScreen())
        {
            flake.fX += Gust(0.25f, 4);
            flake.fY += OSEnv.fFI * SNOW_SCREEN_SPEED;
            return flake.fY >= static_cast<float>(OSEnv.dwHeight);
        }
        DriftInWorld(flake);
        flake.fY -= OSEnv.fFI * SNOW_WORLD_SPEED;
        return HasExpired(flake);
    });

    for (uint32_t i = 0; i < SpawnAttempts(1); ++i)
    {
        // Each attempt succeeds one time in three, so on average a flake appears every three
        // attempts. The room is checked anew each time, since the attempt before may have taken
        // the last place.
        if (!IsFull() && Rand() % 3 == 0)
            Spawn();
    }
    return true;
}

void CSnow::Spawn()
{
    // In the world, flakes start within -20 to 19 of the target sideways and 0 to 34 above it.
    if (!IsOnScreen())
        AddAtTarget({RandomAcross(40), RandomFrom(0, 35), RandomAcross(40)});
    else if (tagSNOWFLAKE* pFlake = AddAtTarget({RandomAcross(OSEnv.dwWidth), RandomAbove(OSEnv.dwHeight / 2), 0}))
        pFlake->fScale = RandFloat() * 0.45f + 0.5f;
}

bool CSnow::Render(uint32_t& dwQuadCursor)
{
    CQuadStream stream(*pVB, pTexture, dwQuadCursor, llParticles.nCount);
    for (const tagSNOWFLAKE& flake : llParticles)
    {
        // Overwrites the shared colour for every flake. That does no harm to the next one, as its
        // alpha is replaced in turn; on the screen the colour stays as it was set.
        if (!IsOnScreen())
            dwColor = FadeByAge(dwColor, flake, 1);
        const float fHalfSize = IsOnScreen() ? SNOW_SCREEN_HALF_SIZE * flake.fScale : SNOW_WORLD_HALF_SIZE;
        AddParticle(stream, {flake.fX, flake.fY, flake.fZ}, {fHalfSize, fHalfSize}, dwColor);
    }
    return true;
}

bool CRain::InitBuffer(tagVBINFO* pBuffer, tagITEXINFO* pImage)
{
    Attach(pBuffer, pImage, EMITTER_LAYER_ADD);
    dwColor = RAIN_COLOR;
    return true;
}

bool CRain::Update()
{
    llParticles.RemoveIf([](tagRAINDROP& drop) {
        // Rain falls toward growing y, as snow on the screen does, while snow in the world falls
        // toward smaller y.
        drop.fY += OSEnv.fFI * RAIN_SPEED;
        DriftInWorld(drop);
        return HasExpired(drop);
    });

    // No chance is involved here: every attempt adds a drop while there is room, normally two a
    // frame.
    for (uint32_t i = 0; i < SpawnAttempts(2) && !IsFull(); ++i)
        AddAtTarget({RandomAcross(OSEnv.dwWidth), RandomAbove(OSEnv.dwHeight), 0});
    return true;
}

bool CRain::Render(uint32_t& dwQuadCursor)
{
    CQuadStream stream(*pVB, pTexture, dwQuadCursor, llParticles.nCount);
    for (const tagRAINDROP& drop : llParticles)
    {
        // The alpha peaks at 0.35 half a second after the drop's birth.
        dwColor = FadeByAge(dwColor, drop, RAIN_PEAK_ALPHA);
        AddParticle(stream, {drop.fX, drop.fY, drop.fZ}, RAIN_HALF_SIZE, dwColor);
    }
    return true;
}

bool CFog::InitBuffer(tagVBINFO* pBuffer, tagITEXINFO* pImage)
{
    Attach(pBuffer, pImage, EMITTER_LAYER_ALPHA);
    dwColor = FOG_COLOR;
    // Fog is placed in screen units, so the mode must be set for `BuildQuad` to count from the
    // middle of the view.
    dwMode = EMITTER_MODE_SCREEN;
    StartFromLeft();
    return true;
}

void CFog::StartFromLeft()
{
    // A width of 800 gives -1600 to -801, while the left edge is at -400, so the fog drifts in
    // after a varying delay.
    fX = RandomFrom(-2 * static_cast<int32_t>(OSEnv.dwWidth), OSEnv.dwWidth);
    fY = RandomAcross(OSEnv.dwHeight);
}

bool CFog::Update()
{
    fX += OSEnv.fFI;
    // The right edge is at half the width, so the centre travels another half beyond it before the
    // fog starts over at a new height.
    if (fX > static_cast<float>(OSEnv.dwWidth))
        StartFromLeft();
    // Wrapping at a full turn leaves the sine unchanged and keeps the phase small, so the tiny
    // steps are not lost to rounding. One breath takes about 628 reference frames.
    fPhase = std::fmod(fPhase + OSEnv.fFI * FOG_BREATH_SPEED, 2 * PI);
    return true;
}

bool CFog::Render(uint32_t& dwQuadCursor)
{
    // The half size swings by a twentieth, between 380 and 420.
    const float fHalfSize = (std::sin(fPhase) * FOG_BREATH_DEPTH + 1) * FOG_HALF_SIZE;
    CQuadStream stream(*pVB, pTexture, dwQuadCursor, 1);
    AddParticle(stream, {fX, fY, fZ}, {fHalfSize, fHalfSize}, dwColor);
    return true;
}
