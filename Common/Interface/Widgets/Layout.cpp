#include "Common/Interface/Widgets/Layout.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Render/Device/Viewport.h"
#include "Common/Render/Draw/View2D.h"

#include <algorithm>

uint32_t dwDialogDesignW = 0;
uint32_t dwDialogDesignH = 0;
float fDialogDesignW = 0;
float fDialogDesignH = 0;
float fDialogAspect = 1;
float fDialogTextScale = 1;

void SetDialogCanvas(uint32_t dwWidth, uint32_t dwHeight)
{
    dwDialogDesignW = dwWidth;
    dwDialogDesignH = dwHeight;
    fDialogDesignW = static_cast<float>(dwWidth);
    fDialogDesignH = static_cast<float>(dwHeight);
    fDialogAspect = OSEnv.fAspect / (fDialogDesignW / fDialogDesignH);

    const tagVEC2 vZoom = CanvasToScreen(GetScreenSize());
    fDialogTextScale = std::max(1.0f, std::min(vZoom.x, vZoom.y));
}

tagVEC2 CanvasToScreen(tagVEC2 vPixels)
{
    return {vPixels.x / fDialogDesignW, vPixels.y / fDialogDesignH};
}

void ApplyAspectToPoint(float& x, float& y, float fFactor)
{
    if (fFactor >= 1)
        x /= fFactor;
    else
        y *= fFactor;
}

void ApplyAspectToSize(tagFBOX& box, float fFactor)
{
    ApplyAspectToPoint(box.fW, box.fH, fFactor);
}

CPixelViewScope::CPixelViewScope()
{
    const tagVEC2 vSize = GetScreenSize();
    End2D();
    Begin2D(0, vSize.x, 0, vSize.y);
}

CPixelViewScope::~CPixelViewScope()
{
    End2D();
    Begin2D(0, 1, 0, 1);
}
