#include "Common/Interface/Widgets/ImageTable.h"

#include "Common/Interface/Dialogs/ImageDialog.h"

void CImageTable::Create(const tagIMAGEDESC& desc)
{
    CImage::Create(desc);
    pListView = std::make_unique<CListView>();
}

void CImageTable::Release()
{
    CImage::Release();
    pListView.reset();
}

bool CImageTable::HandleInput(CImageDialog& dialog)
{
    const tagCTVITEM* pItem = pListView ? pListView->HandleInput() : nullptr;
    return !pItem || dialog.NotifyWidget(*this, pItem->dwHitSide);
}

void CImageTable::Render(uint32_t dwTint)
{
    CImage::Render(dwTint);
    if (!pListView)
        return;
    const CPixelViewScope pixelView;
    pListView->Render({.bDim = true});
}
