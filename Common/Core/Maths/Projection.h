/// Projecting points to the screen, and telling on which sides of the view they lie.
#pragma once

#include "Common/Core/Maths/Matrix.h"

#include <cstdint>

constexpr uint32_t CLIP_BOTTOM = 0x01;
constexpr uint32_t CLIP_NEAR = 0x02;
constexpr uint32_t CLIP_LEFT = 0x04;
constexpr uint32_t CLIP_RIGHT = 0x08;
constexpr uint32_t CLIP_TOP = 0x10;
constexpr uint32_t CLIP_FAR = 0x20;

/// The union and the intersection of the last pass's codes: all points are inside when the first is 0, and all are
/// beyond one plane when the second is not.
extern uint32_t dwClipOr;
extern uint32_t dwClipAnd;

/// The viewport's offsets, half its width and minus half its height; the renderer sets them.
extern float fVpX;
extern float fVpY;
extern float fVpHalfW;
extern float fVpHalfH;

/// Eight floats, of which the projection reads the position.
struct tagSOURCEVERTEX
{
    tagVEC3 vPosition;
    std::array<float, 5> fOther{};
};

/// The projection writes only the position: pixels, depth and w.
struct tagSCREENVERTEX
{
    tagVEC4 vPosition;
    uint32_t dwColor = 0;
    uint32_t dwSpare = 0;
    tagVEC2 vUV;
    std::array<float, 4> fOther{};
};

void ProjectPoints(const tagMATRIX& mtx, std::span<const tagSOURCEVERTEX> points, std::span<tagSCREENVERTEX> out);

/// Against the view volume.
void ComputeClipCodes(const tagMATRIX& mtx, std::span<const tagVEC4> points);
/// Against a guard band of 4096 pixels around the viewport's centre.
void ComputeScreenClipCodes(const tagMATRIX& mtx, std::span<const tagVEC4> points);
