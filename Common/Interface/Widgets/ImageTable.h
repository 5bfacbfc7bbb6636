/// The table: a picture with a scrolling list inside.
#pragma once

#include "Common/Interface/Widgets/Image.h"
#include "Common/Interface/Widgets/ListView.h"

/// A picked row reaches the dialog's callback with the row's hit side as the parameter.
class CImageTable : public CImage
{
public:
    void Create(const tagIMAGEDESC& desc) override;
    void Release() override;
    bool HandleInput(CImageDialog& dialog) override;
    void Render(uint32_t dwTint) override;

    std::unique_ptr<CListView> pListView;
};
