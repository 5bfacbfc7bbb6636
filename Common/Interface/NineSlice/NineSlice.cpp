/*
 * Draws a picture as nine cells, of which the corners keep their pixel size and the rest stretch.
 * Both ways of setting a texture end in `Adopt`, which also sets the default border. `SetBorder`
 * derives the two outer corners in pixels and in texture coordinates, and Draw turns these into
 * four cuts along each axis. The one vertex buffer is refilled on each Draw.
 */
#include "Common/Interface/NineSlice/NineSlice.h"

#include "Common/Core/Maths/Scalar.h"
#include "Common/Render/Device/Viewport.h"
#include "Common/Render/Draw/QuadFill.h"
#include "Common/Render/Draw/View2D.h"

namespace
{
constexpr uint32_t BANDS = 3;
constexpr uint32_t SLICES = BANDS * BANDS;

/// The lines that bound the three columns, or the three rows.
using CCuts = std::array<float, BANDS + 1>;

void WriteQuad(const tagVBINFO& buffer, size_t index, const tagFRECT& rc, const tagFRECT& rcUV, uint32_t dwColor)
{
    const CQuad quad = GetQuad(buffer, index);
    FillQuadRect(quad, rc, 0, dwColor, rcUV);
    HangQuadFrom(quad, {0, Get2DViewRect().top});
}

// Index 5 is column 2 of row 1, the right cell of the middle row, between column cuts 2 and 3 and
// row cuts 1 and 2.
tagFRECT CellOf(const CCuts& columns, const CCuts& rows, size_t index)
{
    const size_t column = index % BANDS;
    const size_t row = index / BANDS;
    return {columns[column], rows[row], columns[column + 1], rows[row + 1]};
}
} // namespace

CNineSlice::CNineSlice() : pVB(CreateQuadBuffer(SLICES)) {}

bool CNineSlice::Load(std::string_view path)
{
    return Adopt(LoadTexture(path));
}

bool CNineSlice::SetTexture(tagITEXINFO* pPicture)
{
    return Adopt(AddRefTexture(pPicture));
}

bool CNineSlice::Adopt(CTextureHandle pPicture)
{
    // The new handle already holds its reference, so setting the present texture again does not
    // lose it here.
    Release();
    pTexture = std::move(pPicture);
    if (!pTexture)
        return false;
    ClampTexture(pTexture.get());
    // Needs the texture in place. A 64 by 64 picture gets corners of 16 pixels a side.
    SetBorder(0.25f, 0.25f, 0.5f, 0.5f);
    return true;
}

void CNineSlice::Release()
{
    pTexture.reset();
    rcBorder = UV_WHOLE;
    rcLeftTop = rcRightBottom = uvLeftTop = uvRightBottom = {};
}

// A custom border has to be set after the texture, as `Adopt` puts the default back and no corners
// are derived without a picture.
void CNineSlice::SetBorder(float x, float y, float fWidth, float fHeight)
{
    rcBorder = BoxToRect(x, y, fWidth, fHeight);
    if (!pTexture)
        return;
    const tagFRECT rcFirst = {0, 0, rcBorder.left, rcBorder.top};
    const tagFRECT rcLast = {rcBorder.right, rcBorder.bottom, 1, 1};
    rcLeftTop = Stretched(rcFirst, GetPictureSize(*pTexture));
    rcRightBottom = Stretched(rcLast, GetPictureSize(*pTexture));
    // The picture's far edge lies at `fU` and `fV`, not at 1. With `fU` at 0.5, the default border
    // puts the right corner between 0.375 and 0.5.
    uvLeftTop = Stretched(rcFirst, {pTexture->fU, pTexture->fV});
    uvRightBottom = Stretched(rcLast, {pTexture->fU, pTexture->fV});
}

void CNineSlice::SetBorderPixels(float x, float y, float fWidth, float fHeight)
{
    if (!pTexture)
        return;
    const tagVEC2 vSize = GetPictureSize(*pTexture);
    SetBorder(x / vSize.x, y / vSize.y, fWidth / vSize.x, fHeight / vSize.y);
}

void CNineSlice::Draw(const tagFRECT& rc, uint32_t dwColor) const
{
    if (!pVB)
        return;
    // With corners 16 pixels wide, a rectangle from 100 to 300 is cut at 100, 116, 284 and 300.
    const CCuts x = {rc.left, rc.left + rcLeftTop.Width(), rc.right - rcRightBottom.Width(), rc.right};
    const CCuts y = {rc.top, rc.top + rcLeftTop.Height(), rc.bottom - rcRightBottom.Height(), rc.bottom};
    const CCuts u = {uvLeftTop.left, uvLeftTop.right, uvRightBottom.left, uvRightBottom.right};
    const CCuts v = {uvLeftTop.top, uvLeftTop.bottom, uvRightBottom.top, uvRightBottom.bottom};

    // Equal cuts still fit: two 16-pixel corners fill a width of 32 and leave an empty middle,
    // while at 31 they would overlap.
    const bool bCornersFit = x[1] <= x[2] && y[1] <= y[2];
    if (bCornersFit)
    {
        for (size_t i = 0; i < SLICES; ++i)
            WriteQuad(*pVB, i, CellOf(x, y, i), CellOf(u, v, i), dwColor);
    }
    else
        WriteQuad(*pVB, 0, rc, UV_WHOLE, dwColor);
    BindTexture(0, pTexture.get());
    DrawQuadBuffer(*pVB, 0, bCornersFit ? SLICES : 1);
}

void CNineSlice::DrawRect(const tagFRECT& rcFractions, uint32_t dwColor) const
{
    const tagFRECT rc = Stretched(rcFractions, GetScreenSize());
    // Rounds the size apart from the position, so that it does not change as the rectangle moves:
    // 10.4 with a width of 20.4 becomes 10 to 30.
    Draw(BoxToRect(RoundFloat(rc.left), RoundFloat(rc.top), RoundFloat(rc.Width()), RoundFloat(rc.Height())), dwColor);
}
