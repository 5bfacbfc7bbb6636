/// One frame of a texture that is a grid of frames, drawn in the world or on the screen.
#pragma once

#include "Common/Core/Maths/Projection.h"
#include "Common/Core/Maths/Rect.h"
#include "Common/Render/Textures/Texture.h"

/// Flag of `CSprite::RenderUpright`.
constexpr uint32_t SPRITEF_NO_TURN = 0x1;

/// Without a texture it draws white.
class CSprite
{
public:
    CSprite() = default;
    CSprite(std::string_view path, int32_t iColumns, int32_t iRows, uint32_t dwTextureFlags);
    /// A copy with its own reference to the texture; null gives the defaults.
    explicit CSprite(const CSprite* pOther);

    void Reset();
    bool Load(std::string_view path, int32_t iColumns, int32_t iRows, uint32_t dwTextureFlags);
    void Release() { htex.reset(); }

    /// Facing the camera, in world units.
    void RenderBillboard(uint32_t dwColor) const;
    /// Flat, in screen pixels.
    void RenderUpright(uint32_t dwColor, uint32_t dwFlags = 0) const;
    /// Flat, showing these fractions of the frame from its right and its bottom. The bottom edge stays where it is.
    void RenderCropped(uint32_t dwColor, float fx, float fy) const;

    tagVEC4 vPos = vOrigin[0]; ///< Of the centre.
    float fAngle = 0;
    float fWidth = 1;
    float fHeight = 1;
    int32_t nFrame = 0;
    int32_t nFrames = 1;
    CTextureHandle htex;
    int32_t nColumns = 1;
    float fInvColumns = 1;
    float fInvRows = 1;

private:
    tagFRECT GetCell() const;
    void DrawFlat(const tagVEC3& vCenter, const tagVEC3& vRight, const tagVEC3& vDown, const tagFRECT& rcUV,
                  uint32_t dwColor) const;
};
