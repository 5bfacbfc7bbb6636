/// A picture that stretches to any rectangle while its corners keep their size.
#pragma once

#include "Common/Core/Maths/Rect.h"
#include "Common/Render/Draw/VertexBuffer.h"
#include "Common/Render/Textures/Texture.h"

/// The centre rectangle cuts the picture into three columns and three rows; it starts as the middle half of each side.
class CNineSlice
{
public:
    CNineSlice();
    explicit CNineSlice(std::string_view path) : CNineSlice() { Load(path); }
    explicit CNineSlice(tagITEXINFO* pPicture) : CNineSlice() { SetTexture(pPicture); }

    /// Both say whether there is a texture afterwards.
    bool Load(std::string_view path);
    /// Null stands for `htexDummy`.
    bool SetTexture(tagITEXINFO* pPicture);
    void Release();
    tagITEXINFO* GetTexture() const { return pTexture.get(); }

    /// The centre, in fractions of the picture or in its pixels.
    void SetBorder(float x, float y, float fWidth, float fHeight);
    void SetBorderPixels(float x, float y, float fWidth, float fHeight);

    /// In a 2D view of pixels, with the caller's render state. A rectangle that the corners do not fit into shows the
    /// whole texture.
    void Draw(const tagFRECT& rc, uint32_t dwColor) const;
    /// In fractions of the screen, rounded to whole pixels.
    void DrawRect(const tagFRECT& rcFractions, uint32_t dwColor) const;

private:
    bool Adopt(CTextureHandle pPicture);

    CVertexBufferHandle pVB;
    CTextureHandle pTexture;
    tagFRECT rcBorder = {0, 0, 1, 1};
    /// The top-left and the bottom-right corner, in pixels of the picture and in texture coordinates.
    tagFRECT rcLeftTop;
    tagFRECT rcRightBottom;
    tagFRECT uvLeftTop;
    tagFRECT uvRightBottom;
};
