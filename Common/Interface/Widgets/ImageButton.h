/// Push buttons, check boxes and radio buttons.
#pragma once

#include "Common/Interface/Widgets/Image.h"

/// What a button tells its dialog's callback: the pointers that are inside its box.
constexpr uint32_t IMGIN_DOWN = 0x1; ///< On every frame that the first pointer is down.
constexpr uint32_t IMGIN_UP = 0x2;
constexpr uint32_t IMGIN_DOWN2 = 0x4;
constexpr uint32_t IMGIN_UP2 = 0x8;
constexpr uint32_t IMGIN_DOUBLE = 0x10;

/// All three kinds toggle. The callback makes radio buttons exclusive, through `CImageDialog::SetWidgetToggle`.
class CImageButton : public CImage
{
public:
    bool HandleInput(CImageDialog& dialog) override;
};
