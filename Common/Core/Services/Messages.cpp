/*
 * Puts text before the player through hooks and state held in `OSEnv`. A notice goes to a hook, if
 * one is set; a message box blocks, leaves its result in `OSEnv.iMsgBoxResult` and then calls the
 * callback.
 */
#include "Common/Core/Services/Messages.h"

#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Environment/AppInfo.h"
#include "Platform/Shell/Desktop.h"

namespace
{
constexpr const char* YES_NO[] = {"Yes", "No"};
constexpr const char* OK_CANCEL[] = {"OK", "Cancel"};

EBoxIcon ToIcon(int32_t iKind)
{
    if (iKind == MSGBOX_ERROR)
        return EBoxIcon::Error;
    return iKind == MSGBOX_QUESTION ? EBoxIcon::Question : EBoxIcon::Information;
}

// An unknown set of buttons gives -1 and shows no box. With two buttons the first gives 1 and
// anything else 0, so "Yes" is 1 and "No" is 0; a plain OK box gives 0.
int32_t RunBox(std::string_view text, int32_t iKind, int32_t iButtons)
{
    tagSYSTEMBOX box{AppInfo.szCode.CStr(), std::string(text), ToIcon(iKind)};
    if (iButtons == MSGBOX_YES_NO)
        box.buttons = YES_NO;
    else if (iButtons == MSGBOX_OK_CANCEL)
        box.buttons = OK_CANCEL;
    else if (iButtons != MSGBOX_OK)
        return -1;

    const bool bFirstChosen = ShowSystemMessageBox(box) == 0u;
    return bFirstChosen && iButtons != MSGBOX_OK ? 1 : 0;
}
} // namespace

void ShowNotice(std::string_view text)
{
    if (OSEnv.pfnNotice)
        OSEnv.pfnNotice(text);
}

void ShowPlatformMessageBox(std::string_view text, int32_t iKind, int32_t iButtons, PFNRESULT pfnClosed)
{
    OSEnv.pfnMsgBox = pfnClosed;
    OSEnv.bFullscreenWnd = false; // Losing the focus to the box must not minimise the window.
    OSEnv.iMsgBoxResult = -1;

    OSEnv.iMsgBoxResult = RunBox(text, iKind, iButtons);
    if (OSEnv.pfnMsgBox)
        OSEnv.pfnMsgBox(OSEnv.iMsgBoxResult);

    // Restored after the callback, so the callback still runs with the flag cleared.
    OSEnv.bFullscreenWnd = OSEnv.bFullscreen;
    ResetFrameTimer();
}
