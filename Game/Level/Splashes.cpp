/*
 * Creates the floating point labels and runs them frame by frame. AddLevelSplash queues one with
 * its own copy of the tuned curve, and RenderSplashes draws, ages and removes them in a single
 * pass, so it should run once a frame.
 */
#include "Game/Level/Splashes.h"

#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Curves.h"
#include "Game/Screen/Lettering.h"
#include "Game/Screen/Painting.h"
#include "Game/Setup/Assets.h"
#include "Game/Setup/Tuning.h"

namespace
{
constexpr float RISES_FROM = 0.5f;

/// Returns whether the splash is done.
bool RenderSplash(tagSPLASH& splash, const tagSPLASHSTYLE& style)
{
    const float fGrowth = EaseValue(splash.vCurve, EASE_CUBIC | EASE_OUT);
    const CFontScope font(pFontSplash.get(), fGrowth * style.fFontScale);
    // With fFadeFrom at 0.75, a growth of 0.875 gives half opacity.
    const float fOpacity = RemapClamped(fGrowth, style.fFadeFrom, 1, 1, 0);
    PrintLabel(splash.vPos, fGrowth < style.fFadeFrom ? splash.dwColor : Faded(splash.dwColor, fOpacity),
               splash.szText);

    splash.vCurve.z += OSEnv.fFI;
    if (fGrowth > RISES_FROM)
        splash.vPos.y -= OSEnv.fFI * fGrowth;
    // NaN fails every comparison, so without its own test such a splash would never leave the
    // list.
    return fGrowth > 1 || std::isnan(fGrowth);
}
} // namespace

void AddLevelSplash(CLL<tagSPLASH>& splashes, tagVEC2 vPos, uint32_t dwAmount, bool bGain)
{
    tagSPLASH splash = {vPos, Tuning.Splash.v, PackColor(bGain ? Tuning.Splash.cGood : Tuning.Splash.cBad)};
    // Turns the tuned duration from seconds into reference frames, the unit in which the clock
    // advances.
    splash.vCurve.w *= fRefFPS;
    splash.szText.Format("%c%u", bGain ? '+' : '-', dwAmount);
    splashes.AddTail(std::make_unique<tagSPLASH>(splash));
}

void RenderSplashes(CLL<tagSPLASH>& splashes, const tagSPLASHSTYLE& style)
{
    // Snapping to whole pixels would make the slow rise and growth jerky.
    const CScopedValue smooth(bTextPixelSnap, false);
    splashes.RemoveIf([&style](tagSPLASH& splash) { return RenderSplash(splash, style); });
}
