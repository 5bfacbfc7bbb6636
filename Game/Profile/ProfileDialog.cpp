/*
 * Runs the profile dialog as a modal loop over the menu. OpenProfileDialog builds it and loops
 * over ProfileDialogUpdate and ProfileDialogRender; clicks arrive in OnProfileDialogEvent, which
 * picks, deletes or starts typing a name for the slot in dwProfileSel. Choosing a profile or
 * closing begins a fade whose end stops the loop. The caller then has to use CloseProfileDialog,
 * which destroys the dialog and sets bBackKey and the animation speed back.
 */
#include "Game/Profile/ProfileDialog.h"

#include "Common/Core/Files/XFile.h"
#include "Common/Core/Input/TextInput.h"
#include "Common/Core/Services/Modal.h"
#include "Common/Core/Strings/Encoding.h"
#include "Game/Menu/DialogMenus.h"
#include "Game/Menu/Menu2D.h"
#include "Game/Menu/Question.h"
#include "Game/Profile/Progress.h"
#include "Game/Screen/Gestures.h"
#include "Game/Screen/Lettering.h"
#include "Game/Screen/Painting.h"
#include "Game/Setup/Assets.h"
#include "Game/States/Fade.h"

std::unique_ptr<CImageDialog> pProfileDlg;

namespace
{
constexpr std::string_view DIALOG_PATH = "Data/DlgProfile/DlgProfile.ini";
constexpr uint32_t MAX_NAME_LENGTH = 15;
constexpr float POP_SPEED = 0.05f;

uint32_t dwProfileSel = 0; ///< The slot whose button was pressed last.
// Counted by RefreshProfileSlots; while it is 0 the dialog cannot be closed.
uint32_t dwNamedSlots = 0;
float fDialogFade = 0;
bool bClosing = false;
bool bStale = false; ///< Its texts are those of another language.

void EnableWidget(uint32_t dwId, bool bEnabled)
{
    pProfileDlg->SetWidgetState(dwId, bEnabled ? IMG_STATE_NORMAL : IMG_STATE_DISABLED);
}

/// Returns whether the slot has a name.
bool RefreshProfileSlot(uint32_t dwSlot)
{
    const auto& szName = OSEnv.Slots[dwSlot].szName;
    const auto show = [dwSlot](uint32_t dwWidget, std::string_view text, bool bEnabled) {
        pProfileDlg->SetWidgetText(ProfileWidget(dwSlot, dwWidget), text);
        EnableWidget(ProfileWidget(dwSlot, dwWidget), bEnabled);
    };
    const bool bNamed = !szName.Empty();
    show(PROFILE_WIDGET_NAME, szName, bNamed);
    show(PROFILE_WIDGET_PICK, Translate(bNamed ? "OK" : "New"), true);
    show(PROFILE_WIDGET_DELETE, Translate("Delete"), bNamed);
    return bNamed;
}

void RefreshProfileSlots()
{
    dwNamedSlots = 0;
    for (uint32_t dwSlot = 0; dwSlot < PROFILE_SLOTS; ++dwSlot)
        dwNamedSlots += RefreshProfileSlot(dwSlot);
    EnableWidget(PROFILE_WIDGET_CLOSE, dwNamedSlots > 0);
}

void DisableProfileSlot(uint32_t dwSlot)
{
    for (uint32_t dwWidget = 0; dwWidget < PROFILE_WIDGETS_PER_SLOT; ++dwWidget)
        EnableWidget(ProfileWidget(dwSlot, dwWidget), false);
}

uint32_t NameWidget()
{
    return ProfileWidget(dwProfileSel, PROFILE_WIDGET_NAME);
}

void ReleaseKeyboard()
{
    OSEnv.pfnText = nullptr;
    EndTextInput();
}

void EndProfileNameEntry()
{
    ReleaseKeyboard();
    // Puts back the stored names over a half-typed one and enables the buttons that
    // StartProfileNameEntry disabled.
    RefreshProfileSlots();
    pProfileDlg->ClearWidgetFlags(NameWidget(), IMGF_CURSOR);
}

/// There must always be somebody to play, so the dialog stays until a slot has a name.
void BeginProfileDialogClose()
{
    // Also recounts the named slots, so the test below sees a profile created just before.
    EndProfileNameEntry();
    if (dwNamedSlots == 0)
        return;
    pProfileDlg->StaggerButtons(1, 0);
    // A negative speed runs the pop-in backwards, until CloseProfileDialog or BuildProfileDialog
    // sets it again.
    fImageAnimSpeed = -POP_SPEED;
    fDialogFade = 1;
    bClosing = true;
}

/// What has been typed, less the letters past a name's length, past its bytes in UTF-8 or past the edge of the field.
CText<32> TakeTypedName()
{
    const CFontScope font(pFontDialog.get());
    const CImage* pField = pProfileDlg->FindWidget(NameWidget());
    CText<32> szName;
    // Drops one letter at a time until the name fits; at length 0 it returns whatever the other
    // tests say, before the count could wrap. Fifteen letters of 3 bytes make 45, too many for 32,
    // and are cut to 10 letters if the field is wide enough. The shortened input is kept in
    // szTextInput and dwTextLen, so surplus letters do not come back.
    for (OSEnv.dwTextLen = std::min(OSEnv.dwTextLen, MAX_NAME_LENGTH);; --OSEnv.dwTextLen)
    {
        szTextInput.Truncate(OSEnv.dwTextLen);
        CText<4 * MAX_NAME_LENGTH + 1> szTyped; // As long as the longest letters in UTF-8.
        CodePageToUtf8(szTextInput, szTyped.Buffer());
        const bool bWhole = szName.Assign(szTyped);
        if (OSEnv.dwTextLen == 0 || (bWhole && (!pField || pField->HoldsLine(szName))))
            return szName;
    }
}

void OnProfileNameTyped(std::string_view /*text*/)
{
    if (TakeBackKey())
        return EndProfileNameEntry();

    const CText<32> szName = TakeTypedName();

    // Still set while the player types; once it is clear the entry is complete, and an empty name
    // abandons it.
    if (OSEnv.bTextInput)
    {
        pProfileDlg->SetWidgetText(NameWidget(), szName);
    }
    else if (szName.Empty())
    {
        EndProfileNameEntry();
    }
    else
    {
        CreateProfile(dwProfileSel, szName, pLevel2D->dwType);
        BeginProfileDialogClose();
    }
}

void StartProfileNameEntry()
{
    // The Close button is not among these and keeps its state.
    for (uint32_t dwSlot = 0; dwSlot < PROFILE_SLOTS; ++dwSlot)
        DisableProfileSlot(dwSlot);
    EnableWidget(NameWidget(), true);
    pProfileDlg->SetWidgetFlags(NameWidget(), IMGF_CURSOR);

    OSEnv.pfnText = OnProfileNameTyped;
    OSEnv.dwTextLen = 0;
    szTextInput.Clear();
    BeginTextInput();
}

void PickProfile()
{
    if (OSEnv.Slots[dwProfileSel].szName.Empty())
        return StartProfileNameEntry();
    SwitchProfile(dwProfileSel);
    BeginProfileDialogClose();
}

void AskDeleteProfile()
{
    if (!AskQuestion(Translate("Are you sure?")))
        return;
    DeleteProfile(dwProfileSel);
    // Deleting the last named slot disables Close.
    RefreshProfileSlots();
}

void OnProfileButton(uint32_t dwId)
{
    if (dwId == PROFILE_WIDGET_CLOSE)
        return BeginProfileDialogClose();
    // Id 7 is slot 2 with widget 1, PROFILE_WIDGET_PICK. Close is handled before, since 9 % 3
    // would pass for a name widget.
    const uint32_t dwWidget = dwId % PROFILE_WIDGETS_PER_SLOT;
    if (dwId > PROFILE_WIDGET_CLOSE || dwWidget == PROFILE_WIDGET_NAME)
        return;
    dwProfileSel = dwId / PROFILE_WIDGETS_PER_SLOT;
    if (dwWidget == PROFILE_WIDGET_PICK)
        PickProfile();
    else
        AskDeleteProfile();
}

bool OnProfileDialogEvent(CImageDialog& dialog, CImage* pWidget, uint32_t dwEvent, uint32_t dwParam)
{
    if (const auto dwId = GetClickedButton(pWidget, dwEvent, dwParam))
    {
        OnProfileButton(*dwId);
    }
    else if (dwEvent == DLG_EVENT_PUSHED)
    {
        PopInButtons(dialog);
        // Names from before the field kept to its edge, or typed at the other picture set, may be wider.
        for (uint32_t dwSlot = 0; dwSlot < PROFILE_SLOTS; ++dwSlot)
            dialog.SetWidgetFlags(ProfileWidget(dwSlot, PROFILE_WIDGET_NAME), IMGF_FIT_LINE);
        dwProfileSel = OSEnv.dwSlot;
        RefreshProfileSlots();
    }
    else if (dwEvent == DLG_EVENT_BACK)
    {
        if (OSEnv.bTextInput)
            EndProfileNameEntry();
        else
            BeginProfileDialogClose();
    }
    else if (dwEvent == DLG_EVENT_POPPED)
    {
        // pProfileDlg is null by now, so EndProfileNameEntry, which uses it, cannot be called
        // here.
        ReleaseKeyboard();
        SaveProfiles();
    }
    return true;
}

void BuildProfileDialog()
{
    // An old dialog is popped here, which ends text input and saves the profiles.
    DeleteImageDialog(pProfileDlg);
    pProfileDlg = std::make_unique<CImageDialog>(DIALOG_PATH, OnProfileDialogEvent);
    fImageAnimSpeed = POP_SPEED;
    fDialogFade = 0;
    bClosing = bStale = false;
    // Comes after the assignment, as the handler of DLG_EVENT_PUSHED reaches the widgets through
    // pProfileDlg.
    pProfileDlg->Push();
}

/// A question box runs inside the dialog's callback, and goes on calling this. A press of Back while the dialog goes
/// is still its own, and must not reach the menu.
void ProfileDialogUpdate()
{
    if (bClosing)
        TakeBackKey();
    // With a question open, the dialog's own callback is still on the stack, so the dialog must be
    // neither rebuilt nor updated.
    if (OSEnv.bMsgBox || bClosing)
        return;
    if (bStale)
        BuildProfileDialog();
    pProfileDlg->Update();
}

void StepDialogFade()
{
    // The clamp makes the fade end at exactly 0, which the test for the end of the loop relies on.
    fDialogFade = std::clamp(fDialogFade + (bClosing ? -GetFadeStep() : GetFadeStep()), 0.0f, 1.0f);
    if (bClosing && fDialogFade == 0)
        OSEnv.bModal = false;
}

void DrawProfileDialog()
{
    const CBloomScope bloom;
    if (pMenu2D->IsShown())
        pMenu2D->Render();
    {
        const COverlayScope view;
        DimScreen(fDialogFade);
    }
    const CFontScope font(pFontDialog.get());
    pProfileDlg->Render(Faded(COLOR_WHITE, fDialogFade));
}

void ProfileDialogRender()
{
    RenderFrame(DrawProfileDialog);
    StepDialogFade();
}
} // namespace

bool HasProfileDialog()
{
    return FileExists(DIALOG_PATH);
}

bool OpenProfileDialog()
{
    if (!HasProfileDialog())
        return false;
    OSEnv.bBackKey = false;
    BuildProfileDialog();
    RunModalLoop(ProfileDialogUpdate, ProfileDialogRender, false);
    return true;
}

void CloseProfileDialog()
{
    DeleteImageDialog(pProfileDlg);
    OSEnv.bBackKey = true;
    fImageAnimSpeed = POP_SPEED;
}

void ReloadProfileDialog()
{
    // Only marks it; ProfileDialogUpdate rebuilds, unless the dialog is already closing.
    bStale = pProfileDlg != nullptr;
}
