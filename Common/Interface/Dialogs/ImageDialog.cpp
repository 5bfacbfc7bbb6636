/*
 * Keeps the dialogs on a linked stack that starts at `OSEnv.pDialogTop`, and turns input into
 * events for one callback per dialog. Push and Pop both unlink through `LeaveStack`, so a dialog
 * is never in the chain twice. Update offers input to the widgets in list order, and they can
 * report back through `NotifyWidget`; a waiting character and the Back key come after them. The
 * setters look a widget up by its id and do nothing when none is found.
 */
#include "Common/Interface/Dialogs/ImageDialog.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Interface/Widgets/ImageProgress.h"
#include "Common/Render/Draw/View2D.h"

CImageDialog::CImageDialog(std::string_view path, CDialogCallback onEvent) : pfnEvent(std::move(onEvent))
{
    if (!path.empty())
        Load(path);
}

// The members still exist here, so a dialog on top can send its last event to the callback with
// its widgets in place.
CImageDialog::~CImageDialog()
{
    Pop();
}

bool CImageDialog::Push()
{
    // A dialog that is on the stack already moves up, as it cannot lie in two places.
    LeaveStack();
    pNextDialog = OSEnv.pDialogTop;
    // The covered dialog gets its event while it is still the top, and the new one gets its own
    // only once it is the top.
    if (pNextDialog)
        pNextDialog->Send(DLG_EVENT_POPPED);
    OSEnv.pDialogTop = this;
    return Send(DLG_EVENT_PUSHED);
}

void CImageDialog::Pop()
{
    // A covered dialog had its event when it was covered.
    if (OSEnv.pDialogTop == this)
        Send(DLG_EVENT_POPPED);
    // Comes after the event, so that the callback still finds this dialog on top. A dialog that is
    // not on the stack is left as it is.
    LeaveStack();
}

void CImageDialog::LeaveStack()
{
    // Walks the links themselves, so the top needs no special case. With A over B over C, removing
    // B stops at A's link, which then takes C.
    CImageDialog** ppLink = &OSEnv.pDialogTop;
    while (*ppLink && *ppLink != this)
        ppLink = &(*ppLink)->pNextDialog;
    if (*ppLink)
        *ppLink = std::exchange(pNextDialog, nullptr);
}

bool CImageDialog::Send(uint32_t dwEvent, uint32_t dwParam)
{
    return pfnEvent && pfnEvent(*this, nullptr, dwEvent, dwParam);
}

bool CImageDialog::NotifyWidget(CImage& widget, uint32_t dwParam)
{
    // A missing callback counts as consent, unlike in `Send`, since a false that a widget hands on
    // would end the loop in Update.
    return !pfnEvent || pfnEvent(*this, &widget, DLG_EVENT_WIDGET, dwParam);
}

bool CImageDialog::Update()
{
    bool bAnswer = true;
    // The next link is read after `HandleInput`, so the widget has to outlive its own callback.
    for (CImage* pWidget = llWidgets.pHead; pWidget && bAnswer; pWidget = pWidget->pNext)
    {
        if (!pWidget->HasFlag(IMGF_HIDDEN) && !pWidget->IsDisabled())
            bAnswer = pWidget->HandleInput(*this);
    }
    // Sent even when a widget has stopped the loop, and its answer replaces theirs. Clearing the
    // character keeps it from being sent again on the next frame.
    if (OSEnv.dwDialogChar != 0)
    {
        bAnswer = Send(DLG_EVENT_CHAR, OSEnv.dwDialogChar);
        OSEnv.dwDialogChar = 0;
    }
    if (OSEnv.dwKeyBack == 1)
    {
        bAnswer = Send(DLG_EVENT_BACK);
        OSEnv.dwKeyBack = 0;
    }
    return bAnswer;
}

void CImageDialog::Render(uint32_t dwTint)
{
    const C2DScope unitSquare(1, 1);
    for (CImage& widget : llWidgets)
    {
        if (!widget.HasFlag(IMGF_HIDDEN))
            widget.Render(dwTint);
    }
}

CImage* CImageDialog::FindWidget(uint32_t dwId) const
{
    return llWidgets.FindIf([dwId](const CImage& widget) { return widget.dwId == dwId; });
}

void CImageDialog::SetWidgetFlags(uint32_t dwId, uint32_t dwBits)
{
    if (CImage* pWidget = FindWidget(dwId))
        pWidget->dwFlags |= dwBits;
}

void CImageDialog::ClearWidgetFlags(uint32_t dwId, uint32_t dwBits)
{
    if (CImage* pWidget = FindWidget(dwId))
        pWidget->dwFlags &= ~dwBits;
}

void CImageDialog::SetWidgetState(uint32_t dwId, uint32_t dwState)
{
    if (CImage* pWidget = FindWidget(dwId))
        pWidget->dwState = dwState;
}

void CImageDialog::SetWidgetToggle(uint32_t dwId, bool bOn)
{
    CImage* pWidget = FindWidget(dwId);
    if (!pWidget)
        return;
    if (pWidget->dwKind == IMG_KIND_RADIO)
    {
        const uint32_t dwSet = pWidget->dwFlags & IMGF_RADIO_SET;
        for (CImage& other : llWidgets)
        {
            if (other.dwKind == IMG_KIND_RADIO && (other.dwFlags & IMGF_RADIO_SET) == dwSet)
                other.bToggle = false;
        }
    }
    // The loop has cleared this button too, so its value is stored last. With false, the whole set
    // ends up off.
    pWidget->bToggle = bOn;
}

bool CImageDialog::GetWidgetToggle(uint32_t dwId) const
{
    const CImage* pWidget = FindWidget(dwId);
    return pWidget && pWidget->bToggle;
}

void CImageDialog::SetWidgetText(uint32_t dwId, std::string_view text)
{
    if (CImage* pWidget = FindWidget(dwId))
        pWidget->SetText(text);
}

void CImageDialog::SetWidgetColor(uint32_t dwId, uint32_t dwColor)
{
    if (CImage* pWidget = FindWidget(dwId))
        pWidget->dwColor = dwColor;
}

void CImageDialog::SetWidgetColorText(uint32_t dwId, uint32_t dwColor, std::string_view text)
{
    SetWidgetColor(dwId, dwColor);
    SetWidgetText(dwId, text);
}

void CImageDialog::SetWidgetTextBox(uint32_t dwId, tagVEC2 vOrigin, float fScale, uint32_t dwColor,
                                    std::string_view text)
{
    if (CImage* pWidget = FindWidget(dwId))
    {
        pWidget->fTextX = vOrigin.x;
        pWidget->fTextY = vOrigin.y;
        pWidget->fTextScale = fScale;
    }
    SetWidgetColorText(dwId, dwColor, text);
}

void CImageDialog::SetProgress(uint32_t dwId, uint32_t dwValue, uint32_t dwMax)
{
    // The typed lookup leaves a widget of another class untouched, even if its id matches.
    if (auto* pBar = FindWidget<CImageProgress>(dwId))
    {
        pBar->dwValue = dwValue;
        pBar->dwMax = dwMax;
    }
}

void CImageDialog::SetProgressColor(uint32_t dwId, uint32_t dwValue, uint32_t dwMax, uint32_t dwFillColor)
{
    SetProgress(dwId, dwValue, dwMax);
    if (auto* pBar = FindWidget<CImageProgress>(dwId))
        pBar->dwFillColor = dwFillColor;
}

void CImageDialog::StaggerButtons(float fStart, float fStep)
{
    // Only push buttons use up a step, hidden ones included: a start of 0.5 and a step of 0.25
    // give 0.5, 0.75 and 1.
    float fTime = fStart;
    for (CImage& widget : llWidgets)
    {
        if (widget.dwKind != IMG_KIND_BUTTON)
            continue;
        widget.SetAnimTime(fTime);
        fTime += fStep;
    }
}
