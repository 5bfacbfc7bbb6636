/*
 * Plays the exit of a found item. StartTakeItem marks it found and fixes its place on the screen,
 * UpdateTakeItem draws and ages it each frame, and EndTakeItem takes it off the level's count. The
 * item keeps a pointer to a particle emitter that belongs to the emitter manager, so the pointer
 * is looked up there before each later use.
 */
#include "Game/Level/Take.h"

#include "Common/Core/Maths/Curves.h"
#include "Common/Core/Maths/Random.h"
#include "Common/Interface/Particles/EmitterManager.h"
#include "Game/Level/Level2D.h"
#include "Game/Screen/Painting.h"
#include "Game/Screen/ViewCamera.h"
#include "Game/Setup/Assets.h"
#include "Game/Setup/Tuning.h"

namespace
{
CSingleEmitter* EmitterOf(const tagLEVELITEM& item)
{
    // The manager may have dropped the emitter in the meantime, so the pointer is compared with
    // its list before anyone follows it.
    return pEmitterManager->Contains(item.pTakeEmitter) ? item.pTakeEmitter : nullptr;
}

/// Grows from 1 to the peak, then falls toward 0.
float TakeScale(float fTime)
{
    const float fPop = PopInCurve(fTime, Tuning.Take.fFactor);
    // The peak is at 1 / fFactor: with a factor of 4, the item swells until 0.25 and shrinks after
    // that.
    const bool bRising = fTime <= 1 / Tuning.Take.fFactor;
    return bRising ? LerpF(1, Tuning.Take.fMaxScale, fPop) : fPop * Tuning.Take.fMaxScale;
}

void Sparkle(CSingleEmitter& emitter, const tagLEVELITEM& item, float fScale)
{
    const auto& particles = Tuning.Particles;
    const tagFRECT rcItem = ToRectF(item.rcItem);
    const tagFRECT rcMeasure = particles.iMode != 0 ? rcItem : GetScreenRect();

    emitter.vPos = item.vTake;
    emitter.vVel = particles.vSpeed;
    emitter.vAccel = particles.vGravity;
    emitter.vSpread = particles.vSpread;
    // Spread follows the item's drawn size, so the sparkles shrink along with it.
    emitter.vSpread.x *= rcItem.Width() * fScale;
    emitter.vSpread.y *= rcItem.Height() * fScale;
    emitter.fSize = RandFloat() * fScale * particles.fSize * std::max(rcMeasure.Width(), rcMeasure.Height());
    emitter.fAgeRate = particles.fDecay;
    emitter.fCurve = particles.fDecayCurve;
    // A density of 0 gives a rate of 0 instead of a division by zero.
    emitter.fRate = particles.fDensity > 0 ? Tuning.Take.fSpeed / particles.fDensity * particles.fPPF : 0;
    emitter.cColorA = particles.cBeg;
    emitter.cColorB = particles.cEnd;
    emitter.Emit();
}
} // namespace

void StartTakeItem(tagLEVELITEM& item)
{
    item.bFound = true;
    item.bHinted = false;
    item.fTakeTime = 0;
    item.fListScale = 1;
    // Kept in screen pixels, so the item finishes its exit in place even if the player moves the
    // camera.
    const tagVEC2 vCenter = cv.ToScreen(ToRectF(item.rcItem).Center());
    item.vTake = {vCenter.x, vCenter.y, 0, 1};

    item.pTakeEmitter = pEmitterManager->NewSingleEmitter(htexTakeParticle.get());
    if (CSingleEmitter* pEmitter = item.pTakeEmitter)
    {
        pEmitter->dwMode = EMITTER_MODE_SCREEN;
        // Keeps the emitter alive between bursts; EndTakeItem lifts this once the last one is out.
        pEmitter->bDeleteWhenDone = false;
        pEmitter->bEmit = false;
    }
}

void UpdateTakeItem(CLevel2D& level, tagLEVELITEM& item)
{
    // The image is drawn in screen pixels, so the camera's zoom has to be multiplied in by hand.
    const float fScale = TakeScale(item.fTakeTime) * cv.fScale;
    const tagFRECT rcItem = ToRectF(item.rcItem);
    const float fShown = std::min(1.0f, fScale);
    DrawImage(item.htexImage.get(),
              RectAround({item.vTake.x, item.vTake.y}, {rcItem.Width() * fScale, rcItem.Height() * fScale}),
              Faded(COLOR_WHITE, fShown));
    if (CSingleEmitter* pEmitter = EmitterOf(item))
        Sparkle(*pEmitter, item, fScale);

    item.fTakeTime += OSEnv.fFI * Tuning.Take.fSpeed;
    // The scale for the list is capped at 1, so the entry there shrinks with the item but does not
    // swell with it.
    if (fShown > 0 && fShown >= Tuning.Take.fMinScale && item.fTakeTime < Tuning.Take.fDuration)
        item.fListScale = fShown;
    else
        EndTakeItem(level, item);
}

void EndTakeItem(CLevel2D& level, tagLEVELITEM& item)
{
    if (!item.IsBeingTaken())
        return;
    item.fListScale = 0;
    // The count is unsigned, and going below 0 would wrap it to a huge number of items still to
    // find.
    if (level.dwToFind > 0)
        --level.dwToFind;

    if (CSingleEmitter* pEmitter = EmitterOf(item))
    {
        pEmitter->fRate *= Tuning.Particles.fDecayBoost;
        // From here the manager disposes of the emitter when its particles are gone, so the item
        // gives up its pointer.
        pEmitter->bDeleteWhenDone = true;
    }
    item.pTakeEmitter = nullptr;
}
