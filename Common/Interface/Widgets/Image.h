/// The widget: a picture for each visual state, a text over it, a hit box and a clock for popping in.
///
/// Geometry is in fractions of the screen, with y growing downward. Widgets are made and owned by a `CImageDialog`.
#pragma once

#include "Common/Core/Maths/Color.h"
#include "Common/Core/Maths/Rect.h"
#include "Common/Core/Strings/Text.h"
#include "Common/Interface/Widgets/Layout.h"
#include "Common/Render/Textures/Texture.h"

#include <array>
#include <string>

class CImageDialog;

constexpr uint32_t IMG_KIND_BKGD = 0; ///< Tables have this kind too.
constexpr uint32_t IMG_KIND_BUTTON = 1;
constexpr uint32_t IMG_KIND_CHECK = 2;
constexpr uint32_t IMG_KIND_RADIO = 3;
constexpr uint32_t IMG_KIND_PROGRESS = 4;

/// Also the indexes of `CImage::aImages`, where the pressed picture is a check box's checked one.
constexpr uint32_t IMG_STATE_NORMAL = 0;
constexpr uint32_t IMG_STATE_PRESSED = 1;
constexpr uint32_t IMG_STATE_DISABLED = 2;
constexpr size_t IMG_STATE_COUNT = 3;

/// Flags that act once, as the description is read.
constexpr uint32_t IMGF_NO_ASPECT = 0x1;   ///< Stretches with the screen.
constexpr uint32_t IMGF_ASPECT = 0x2;      ///< Keeps its shape, whatever `IMGF_NO_ASPECT` says.
constexpr uint32_t IMGF_ASPECT_POS = 0x10; ///< A button whose position takes the aspect factor as well.
constexpr uint32_t IMGF_ANCHOR_END = 0x20; ///< A button whose box ends at its position plus its extent.

/// Flags that act on every frame.
constexpr uint32_t IMGF_CENTER_X = 0x100;
constexpr uint32_t IMGF_CENTER_Y = 0x200;
constexpr uint32_t IMGF_NO_WRAP = 0x8000;
constexpr uint32_t IMGF_SHADOW = 0x100000;
constexpr uint32_t IMGF_CURSOR = 0x200000; ///< A pulsing underscore follows the text.
constexpr uint32_t IMGF_HIDDEN = 0x800000; ///< Neither drawn nor given input.
constexpr uint32_t IMGF_POPIN = 0x1000000;
constexpr uint32_t IMGF_SCROLL_U = 0x2000000;
/// A line that would run past the picture is drawn smaller: see `CImage::HoldsLine` for where it may go.
constexpr uint32_t IMGF_FIT_LINE = 0x4000000;
constexpr uint32_t IMGF_RADIO_SET = 0xf0000000; ///< Radio buttons that agree in these bits exclude one another.

/// The step of the widgets' clocks per reference frame. Below 0 they shrink away.
extern float fImageAnimSpeed;

/// One state's picture. Without a texture it has no size.
struct tagIMGSLOT : tagFBOX
{
    CTextureHandle pTexture;
    float fU = 0; ///< The used part of the texture.
    float fV = 0;
};

struct tagIMAGEDESC
{
    uint32_t dwId = 0;
    uint32_t dwFlags = 0;
    uint32_t dwKind = IMG_KIND_BKGD;
    float fTextX = 0;
    float fTextY = 0;
    float fTextScale = 1;
    std::string szText;
    std::array<CPath, IMG_STATE_COUNT> szImages; ///< Texture names; an empty one gives no picture.
};

class CImage : CPinned
{
public:
    virtual ~CImage() = default;

    /// Loads the pictures; `Place` then lays them out.
    virtual void Create(const tagIMAGEDESC& desc);
    /// Back to a new widget, but for the clock and the links.
    virtual void Release();
    /// False keeps this frame's input from the widgets after this one.
    virtual bool HandleInput(CImageDialog&) { return true; }
    /// In a 2D view of the unit square, with the current font. The colour tints the picture, and its alpha fades all.
    virtual void Render(uint32_t dwTint);

    /// Puts every picture's corner at the point, at its size on the design canvas. The box holds the largest.
    void Place(float x, float y, float fAspectFactor);
    void Move(float dx, float dy);
    void ScaleSize(float fFactor);
    void ApplyAspectToImages(float fAspectFactor);

    const tagIMGSLOT& GetStateImage() const;
    /// Of the picture that shows now.
    tagFRECT GetRect() const { return GetStateImage().Rect(); }

    /// A text that is too long is cut between two characters.
    void SetText(std::string_view text);
    /// Whether a line of text, with the cursor if the widget shows one, keeps as wide a margin to the picture's right
    /// edge as the text area has to its left, at rest and in the current font. Needs a text area that starts in the
    /// picture's left half.
    bool HoldsLine(std::string_view text) const;
    void SetAnimTime(float fTime) { fAnimTime = fTime; }
    float GetAnimTime() const { return fAnimTime; }

    bool HasFlag(uint32_t dwFlag) const { return (dwFlags & dwFlag) != 0; }
    bool IsPressed() const { return dwState == IMG_STATE_PRESSED; }
    bool IsDisabled() const { return dwState == IMG_STATE_DISABLED; }

    uint32_t dwId = 0;
    uint32_t dwKind = IMG_KIND_BKGD;
    uint32_t dwFlags = 0;
    uint32_t dwState = IMG_STATE_NORMAL;
    bool bToggle = false; ///< Flipped by each release inside the box.
    bool bHeld = false;   ///< A pointer is down inside the box; cleared once the dialog's callback has been told.
    tagFRECT rcBox;
    float fTextX = 0; ///< Where the text area starts, as fractions of the picture's size.
    float fTextY = 0;
    float fTextScale = 1;
    uint32_t dwColor = COLOR_WHITE; ///< Of the text; its alpha is not used.
    CText<256> szText;              ///< UTF-8.
    float fAnimTime = 0;            ///< Runs only while the widget is drawn. Popping in peaks at 1.
    CImage* pPrev = nullptr;
    CImage* pNext = nullptr;
    std::array<tagIMGSLOT, IMG_STATE_COUNT> aImages;

protected:
    /// The tint's alpha, or a quarter of it while the widget is disabled.
    uint8_t FadedAlpha(uint32_t dwTint) const;

private:
    float PopScale() const;
    bool CastsShadow() const { return HasFlag(IMGF_SHADOW) && !IsDisabled(); }
    void RenderPicture(const tagFRECT& rc, uint32_t dwTint) const;
    void RenderText(const tagFRECT& rc, float fPop, uint8_t alpha) const;
    std::string WithCursor(std::string_view text) const;
    /// In pixels, for a picture drawn in this rectangle.
    float LineRoom(const tagFRECT& rc) const;
    /// The part of the font's scale at which the text fits with `IMGF_FIT_LINE`; 1 without it.
    float LineFit(const tagFRECT& rc, float fScale) const;
};
