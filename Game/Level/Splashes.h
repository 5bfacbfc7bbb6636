/// Points that grow out of the place where they were won or lost, float up and fade.
#pragma once

#include "Common/Core/Lists/List.h"
#include "Common/Core/Maths/Vector.h"
#include "Common/Core/Strings/Text.h"

struct tagSPLASH
{
    tagVEC2 vPos;   ///< Its centre, in pixels of the screen.
    tagVEC4 vCurve; ///< Of its size: from, to, clock and duration, in reference frames.
    uint32_t dwColor = 0;
    CText<256> szText;
    tagSPLASH* pPrev = nullptr;
    tagSPLASH* pNext = nullptr;
};

struct tagSPLASHSTYLE
{
    float fFontScale; ///< When it is full-grown.
    float fFadeFrom;  ///< The part of its growth after which it fades.
};

/// A gain or a loss, in the look that the tuning gives it.
void AddLevelSplash(CLL<tagSPLASH>& splashes, tagVEC2 vPos, uint32_t dwAmount, bool bGain);

/// Draws them, moves them on, and removes those that are done.
void RenderSplashes(CLL<tagSPLASH>& splashes, const tagSPLASHSTYLE& style);
