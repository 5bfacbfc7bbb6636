/// The strokes that every screen is painted with. Positions are pixels from the screen's top-left corner.
#pragma once

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Render/Device/Viewport.h"
#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Draw/View2D.h"

struct tagLEVELITEM;

/// How dark the screen gets behind a panel.
constexpr float DIM_ALPHA = 192;

/// Draws and presents a frame. Without a function it shows the overlays alone.
void RenderFrame(PFNFRAME pfnDraw);

/// Bloom is applied to what is drawn until the scope is left.
class [[nodiscard]] CBloomScope : CPinned
{
public:
    CBloomScope();
    ~CBloomScope();
};

/// Clips to a rectangle, wherever the camera shows it, until the scope is left.
class [[nodiscard]] CClipScope : CScissorScope
{
public:
    explicit CClipScope(const tagFRECT& rc);
};

/// The centre is in fractions of the screen.
void SetCamera(tagVEC2 vCenter, float fZoom);
void ResetCamera();

/// The colour with an opacity from 0 to 1.
uint32_t Faded(uint32_t dwColor, float fOpacity);
/// Swings about a middle value, up to 1.
float Pulse(float fClock, float fMiddle);
/// The pulsing colour of a hinted item.
uint32_t HintColor(const tagLEVELITEM& item);
/// Moves its pulse on, once it has been drawn.
void StepHint(tagLEVELITEM& item);

/// Without the texture's padding; zero for none.
tagVEC2 ImageSize(const tagITEXINFO* pTexture);

/// An image that is missing draws nothing. Only so much of its width is drawn, from the left.
void DrawImage(tagITEXINFO* pTexture, const tagFRECT& rc, uint32_t dwColor = COLOR_WHITE, float fPart = 1);
void DrawShadow(tagITEXINFO* pTexture, tagFRECT rc, tagVEC2 vOffset);
void DrawItem(const tagLEVELITEM& item, uint32_t dwColor = COLOR_WHITE);

/// Darkens all that has been drawn, by a fade from 0 to 1.
void DimScreen(float fFade, float fFullAlpha = DIM_ALPHA);
