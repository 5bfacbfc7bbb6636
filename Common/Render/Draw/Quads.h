/// Textured rectangles, drawn at once with the current program. A null texture is white, and y grows downward.
#pragma once

#include "Common/Core/Maths/Color.h"
#include "Common/Core/Maths/Rect.h"

#include <array>

struct tagITEXINFO;

constexpr tagFRECT UV_WHOLE = {0, 0, 1, 1};
/// For render targets and copies of the frame, whose first row is the bottom one.
constexpr tagFRECT UV_FLIPPED = {0, 1, 1, 0};

/// The part of a texture that its picture fills.
tagFRECT GetPictureUV(const tagITEXINFO* pTexture);

/// In units of the 2D view.
void DrawQuad(tagITEXINFO* pTexture, const tagFRECT& rc, float z, const tagFRECT& rcUV, uint32_t dwColor);
void DrawQuad2D(tagITEXINFO* pTexture, const tagFRECT& rc, const tagFRECT& rcUV = UV_WHOLE,
                uint32_t dwColor = COLOR_WHITE);
/// With the bound texture.
void DrawQuadCurrent(const tagFRECT& rc, float z, const tagFRECT& rcUV, uint32_t dwColor);
/// The texture's picture, without its padding.
void DrawPicture(tagITEXINFO* pTexture, const tagFRECT& rc, uint32_t dwColor = COLOR_WHITE);
void FillRect(const tagFRECT& rc, uint32_t dwColor);

/// Turned about its centre: like a revolving door, or in the plane of the screen.
void DrawQuadSpinY(tagITEXINFO* pTexture, const tagFRECT& rc, float fAngle, const tagFRECT& rcUV, uint32_t dwColor);
void DrawQuadSpinZ(tagITEXINFO* pTexture, const tagFRECT& rc, float fAngle, const tagFRECT& rcUV, uint32_t dwColor);
/// In screen pixels, turned about a point.
void DrawQuadPivot(tagITEXINFO* pTexture, const tagFRECT& rc, tagVEC2 vPivot, float fAngle, const tagFRECT& rcUV,
                   uint32_t dwColor);

/// What a screen quad does about depth.
enum class EDepthMode
{
    NoTest,
    NoWrite,
    Keep
};

/// The z of what is drawn over the scene.
constexpr float OVERLAY_Z = 0.1f;

/// In screen pixels, with the bound texture. These need no 2D view, and leave the pixel projection behind.
void DrawScreenQuad(const tagFRECT& rc, const tagFRECT& rcUV = UV_WHOLE, uint32_t dwColor = COLOR_WHITE,
                    float z = OVERLAY_Z, EDepthMode depthMode = EDepthMode::NoTest);
/// Placed by its centre, whose y grows upward from the bottom edge.
void DrawQuadPixelsUp(tagVEC2 vCenter, tagVEC2 vSize, const tagFRECT& rcUV = UV_WHOLE, uint32_t dwColor = COLOR_WHITE,
                      float z = OVERLAY_Z, EDepthMode depthMode = EDepthMode::NoTest);

/// Two wide and two narrow tiles at the bottom of the screen.
void DrawDebugTextures(const std::array<tagITEXINFO*, 4>& textures);

constexpr uint32_t SCREEN_FADE_FULL = 0;
constexpr uint32_t SCREEN_FADE_BARS = 1; ///< At the top and the bottom.
constexpr uint32_t SCREEN_FADE_FLASH = 2;

void DrawScreenFade(uint32_t dwKind, uint32_t dwColor);
