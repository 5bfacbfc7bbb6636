/// A screen of widgets, read from a description file and driven by one callback.
///
/// Dialogs form a stack whose top is `OSEnv.pDialogTop`. Their owners update and draw them.
#pragma once

#include "Common/Core/Lists/List.h"
#include "Common/Interface/Widgets/Image.h"

#include <functional>

constexpr uint32_t DLG_EVENT_PUSHED = 1;
constexpr uint32_t DLG_EVENT_WIDGET = 2; ///< The parameter is a button's `IMGIN_` bits or a table row's hit side.
constexpr uint32_t DLG_EVENT_CHAR = 3;   ///< The parameter is the character.
constexpr uint32_t DLG_EVENT_BACK = 4;
constexpr uint32_t DLG_EVENT_POPPED = 5; ///< No longer the top: covered, popped or destroyed.

/// Only `DLG_EVENT_WIDGET` comes with a widget, and there false keeps the frame's input from the widgets after it.
/// A callback must not destroy the dialog or its widgets.
using CDialogCallback = std::function<bool(CImageDialog& dialog, CImage* pWidget, uint32_t dwEvent, uint32_t dwParam)>;

class CImageDialog : CPinned
{
public:
    /// An empty path gives a dialog without widgets, and an empty callback drops the events. It is not pushed yet.
    CImageDialog(std::string_view path, CDialogCallback onEvent);
    /// Leaves the stack, wherever in it the dialog is.
    ~CImageDialog();

    /// Adds the widgets of a description, laid out for the present screen. False when it has no usable canvas.
    bool Load(std::string_view path);

    /// Gives the callback's answer to `DLG_EVENT_PUSHED`, and false without a callback.
    bool Push();
    /// The dialog that comes to light gets no event.
    void Pop();

    /// Once a frame: hands out the pointers, a typed character and the Back key. Gives the last answer.
    bool Update();
    /// With the current font. The colour tints the pictures, and its alpha fades everything.
    void Render(uint32_t dwTint);

    /// For widgets to report input. True without a callback.
    bool NotifyWidget(CImage& widget, uint32_t dwParam);

    CImage* GetFirstWidget() const { return llWidgets.pHead; }
    CImage* FindWidget(uint32_t dwId) const;
    /// Null also when the widget is of another class.
    template <std::derived_from<CImage> TWidget>
    TWidget* FindWidget(uint32_t dwId) const
    {
        return dynamic_cast<TWidget*>(FindWidget(dwId));
    }
    void DeleteWidgets() { llWidgets.RemoveAll(); }

    /// These act on the first widget with the id, when there is one.
    void SetWidgetFlags(uint32_t dwId, uint32_t dwBits);
    void ClearWidgetFlags(uint32_t dwId, uint32_t dwBits);
    void SetWidgetState(uint32_t dwId, uint32_t dwState);
    /// On a radio button, this first switches off its whole set.
    void SetWidgetToggle(uint32_t dwId, bool bOn);
    bool GetWidgetToggle(uint32_t dwId) const;
    void SetWidgetText(uint32_t dwId, std::string_view text);
    void SetWidgetColor(uint32_t dwId, uint32_t dwColor);
    void SetWidgetColorText(uint32_t dwId, uint32_t dwColor, std::string_view text);
    void SetWidgetTextBox(uint32_t dwId, tagVEC2 vOrigin, float fScale, uint32_t dwColor, std::string_view text);
    void SetProgress(uint32_t dwId, uint32_t dwValue, uint32_t dwMax);
    void SetProgressColor(uint32_t dwId, uint32_t dwValue, uint32_t dwMax, uint32_t dwFillColor);

    /// Sets the push buttons' clocks a step apart, so that they pop in one after another.
    void StaggerButtons(float fStart, float fStep);

private:
    bool Send(uint32_t dwEvent, uint32_t dwParam = 0);
    void LeaveStack();

    CDialogCallback pfnEvent;
    CLL<CImage> llWidgets;
    CImageDialog* pNextDialog = nullptr; ///< The one that this covers.
};
