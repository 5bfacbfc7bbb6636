/// The modal dialog in which the player picks, creates or deletes a profile.
#pragma once

#include "Common/Interface/Dialogs/ImageDialog.h"

/// Each slot has three widgets, whose ids count on from three times its number.
constexpr uint32_t PROFILE_WIDGET_NAME = 0;
constexpr uint32_t PROFILE_WIDGET_PICK = 1;
constexpr uint32_t PROFILE_WIDGET_DELETE = 2;
constexpr uint32_t PROFILE_WIDGETS_PER_SLOT = 3;
constexpr uint32_t PROFILE_WIDGET_CLOSE = 9;

constexpr uint32_t ProfileWidget(uint32_t dwSlot, uint32_t dwWidget)
{
    return dwSlot * PROFILE_WIDGETS_PER_SLOT + dwWidget;
}

/// Null unless it is open.
extern std::unique_ptr<CImageDialog> pProfileDlg;

bool HasProfileDialog();

/// Returns when the player has left the dialog; false at once when the data has none.
bool OpenProfileDialog();
/// Destroys the dialog, which saves the profiles.
void CloseProfileDialog();

/// Has an open dialog built anew, for another language. That waits until none of its callbacks is running.
void ReloadProfileDialog();
