/// The progress bar.
#pragma once

#include "Common/Interface/Widgets/Image.h"

/// A picture with a bar inside it. It has no text, shadow or animation.
class CImageProgress : public CImage
{
public:
    void Render(uint32_t dwTint) override;

    uint32_t dwValue = 0;               ///< Above the maximum it shows a full bar.
    uint32_t dwMax = 100;               ///< 0 gives an empty bar.
    uint32_t dwFillColor = COLOR_WHITE; ///< Its alpha is not used.
};
