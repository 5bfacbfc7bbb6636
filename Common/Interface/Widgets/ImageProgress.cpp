#include "Common/Interface/Widgets/ImageProgress.h"

#include "Common/Render/Draw/Quads.h"

#include <algorithm>

namespace
{
/// The picture's rim around the bar, as fractions of its size.
constexpr tagVEC2 BAR_INSET = {4.0f / 449, 2.0f / 15};
} // namespace

void CImageProgress::Render(uint32_t dwTint)
{
    const uint8_t alpha = FadedAlpha(dwTint);
    const tagIMGSLOT& slot = GetStateImage();
    DrawQuad2D(slot.pTexture.get(), slot.Rect(), {0, 0, slot.fU, slot.fV}, WithAlpha(dwTint, alpha));

    const float fFilled = dwMax == 0 ? 0 : std::min(1.0f, static_cast<float>(dwValue) / static_cast<float>(dwMax));
    tagFRECT rcBar = slot.Rect();
    InflateRectF(rcBar, -slot.fW * BAR_INSET.x, -slot.fH * BAR_INSET.y);
    rcBar.right = rcBar.left + rcBar.Width() * fFilled;
    FillRect(rcBar, WithAlpha(dwFillColor, alpha));
}
