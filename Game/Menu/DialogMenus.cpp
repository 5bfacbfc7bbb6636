/*
 * Runs the main menu as a dialog, in one of two forms chosen by the title, each with its own
 * description file and event callback. The callbacks turn clicks into a fade to another game
 * state, a change of level type or a new level list. Whether pMainMenuDlg is set also decides the
 * size of the virtual screen, so the pointer has to change before the screen is switched, both on
 * opening and on closing.
 */
#include "Game/Menu/DialogMenus.h"

#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Config/Language.h"
#include "Common/Interface/Widgets/ImageButton.h"
#include "Common/Interface/Widgets/ImageTable.h"
#include "Common/Render/Device/VirtualScreen.h"
#include "Game/Level/Level2D.h"
#include "Game/Menu/Store.h"
#include "Game/Setup/Audio.h"
#include "Game/Setup/Resolution.h"
#include "Game/Setup/Texts.h"
#include "Game/Setup/Title.h"
#include "Game/States/Fade.h"
#include "Game/States/GameState.h"

std::unique_ptr<CImageDialog> pMainMenuDlg;

namespace
{
constexpr float POP_IN_DELAY = 0.125f;

/// By the type of the item list.
constexpr std::string_view ENGINE_TYPE_LABELS[] = {"IDS_LABEL_WORDS", "IDS_LABEL_PICTURES", "IDS_LABEL_SHAPES"};
constexpr std::string_view SIBLING_TYPE_LABELS[] = {"IDS_LABEL_WORDS", "IDS_LABEL_PICS", "IDS_LABEL_SHAPES"};

/// For use inside a frame's update, where the virtual screen is entered.
void SwitchVirtualScreen()
{
    LeaveVirtualScreen();
    ConfigureVirtualScreen();
    EnterVirtualScreen();
}

/// Returns what a callback answers when the menu is being left.
bool LeaveFor(uint32_t dwState)
{
    FadeOutTo(dwState);
    return false;
}

void NextLevelType()
{
    // The types go round: 0, 1, 2 and back to 0.
    pLevel2D->dwType = (pLevel2D->dwType + 1) % std::size(ENGINE_TYPE_LABELS);
}

CListView* GetLevelList(const CImageDialog& dialog)
{
    const auto* pTable = dialog.FindWidget<CImageTable>(WIDGET_LEVELS);
    return pTable ? pTable->pListView.get() : nullptr;
}

void ListLevels(CImageDialog& dialog)
{
    CListView* pList = GetLevelList(dialog);
    if (pList)
    {
        pList->Clear();
        for (uint32_t dwLevel = 0; dwLevel < OSEnv.dwLvlCount; ++dwLevel)
            pList->AddItem({.caption = aLevelInfo[dwLevel].szPath, .dwId = dwLevel});
        pList->SetSelected(static_cast<int32_t>(OSEnv.dwLvlNo));
        // Scrolls past the rows above the selected one: with 5 rows above, each 20 high, the
        // scroll is 100.
        pList->SetScroll(static_cast<float>(pList->GetSelected()) * static_cast<float>(pList->GetRowHeight()));
    }
    // A missing list counts as an empty one. The list, the play button and the type button are
    // then disabled, while reloading and quitting are left as they are.
    const bool bPlayable = pList && pList->GetItemCount() > 0;
    for (const uint32_t dwId : {WIDGET_LEVELS, WIDGET_PLAY, WIDGET_TYPE})
        dialog.SetWidgetState(dwId, bPlayable ? IMG_STATE_NORMAL : IMG_STATE_DISABLED);
}

void LabelEngineType(CImageDialog& dialog)
{
    // The type is used as an index into the labels, so it has to pass IsLevelType first.
    if (IsLevelType(pLevel2D->dwType))
        dialog.SetWidgetText(WIDGET_TYPE, Translate(ENGINE_TYPE_LABELS[pLevel2D->dwType]));
}

/// Like the rest of a description's texts, this one is used as the table stores it.
void LabelSiblingType(const CImageDialog& dialog)
{
    if (CImage* pButton = dialog.FindWidget(WIDGET_TYPE); pButton && IsLevelType(pLevel2D->dwType))
        pTexts->GetString(OSEnv.szLang, SIBLING_TYPE_LABELS[pLevel2D->dwType], pButton->szText,
                          pButton->szText.Buffer());
}

bool OnEngineButton(CImageDialog& dialog, uint32_t dwId)
{
    switch (dwId)
    {
    case WIDGET_PLAY:
        if (const CListView* pList = GetLevelList(dialog))
        {
            // The selection is signed. A negative one would turn into a huge level number in the
            // cast, so it becomes level 0.
            OSEnv.dwLvlNo = static_cast<uint32_t>(std::max(0, pList->GetSelected()));
            return LeaveFor(GAME_STATE_LOAD_LEVEL);
        }
        return true;
    case WIDGET_TYPE:
        NextLevelType();
        LabelEngineType(dialog);
        return true;
    case WIDGET_RELOAD:
        // The table is rebuilt first, because ListLevels copies its rows from it.
        BuildLevelTable();
        ListLevels(dialog);
        return true;
    case WIDGET_QUIT:
        return LeaveFor(GAME_STATE_QUIT);
    default:
        return true;
    }
}

bool OnSiblingButton(const CImageDialog& dialog, uint32_t dwId)
{
    switch (dwId)
    {
    case WIDGET_PLAY:
        pSound->Play(sndSelect);
        PlayTune(TUNE_GAME);
        return LeaveFor(GAME_STATE_LOAD_LEVEL);
    case WIDGET_TYPE:
        pSound->Play(sndSelect);
        if (IsLevelType(pLevel2D->dwType))
            NextLevelType();
        LabelSiblingType(dialog);
        return false;
    case WIDGET_MORE_GAMES:
        pSound->Play(sndSelect);
        OpenPublisherPage();
        return true;
    case WIDGET_QUIT:
        pSound->Play(sndSelect);
        return LeaveFor(GAME_STATE_QUIT);
    default:
        return true;
    }
}
} // namespace

void OpenDialogMenu()
{
    const bool bEngine = GetTitle().eMainMenu == MAINMENU_ENGINE;
    // The dialog has to exist before SwitchVirtualScreen, since ConfigureVirtualScreen picks the
    // menu's size only when this pointer is set. Loading and pushing then take place on a screen
    // of that size.
    pMainMenuDlg = std::make_unique<CImageDialog>("", bEngine ? OnEngineMainMenuEvent : OnSiblingMainMenuEvent);
    SwitchVirtualScreen();
    pMainMenuDlg->Load(bEngine ? "Data/GUI/DlgMainMenu.ini" : "Data/MenuMain/MenuMain.ini");
    pMainMenuDlg->Push();
}

void CloseDialogMenu()
{
    // With no menu open the screen is left alone, so closing twice does not leave and enter it
    // again.
    if (!pMainMenuDlg)
        return;
    // Empties the pointer before the switch, so that the screen goes back to the size of the
    // scene.
    DeleteImageDialog(pMainMenuDlg);
    SwitchVirtualScreen();
}

bool OnEngineMainMenuEvent(CImageDialog& dialog, CImage* pWidget, uint32_t dwEvent, uint32_t dwParam)
{
    // A click is answered by the button handler alone; other events fall through to the checks
    // below, and the callback then answers true.
    if (const auto dwId = GetClickedButton(pWidget, dwEvent, dwParam))
        return OnEngineButton(dialog, *dwId);
    if (dwEvent == DLG_EVENT_BACK)
        FadeOutTo(GAME_STATE_QUIT);
    if (dwEvent == DLG_EVENT_PUSHED)
    {
        PopInButtons(dialog);
        ListLevels(dialog);
        LabelEngineType(dialog);
    }
    return true;
}

bool OnSiblingMainMenuEvent(CImageDialog& dialog, CImage* pWidget, uint32_t dwEvent, uint32_t dwParam)
{
    if (const auto dwId = GetClickedButton(pWidget, dwEvent, dwParam))
        return OnSiblingButton(dialog, *dwId);
    if (dwEvent == DLG_EVENT_BACK)
        FadeOutTo(GAME_STATE_QUIT);
    if (dwEvent == DLG_EVENT_PUSHED)
    {
        PopInButtons(dialog);
        LabelSiblingType(dialog);
        PlayTune(TUNE_MENU);
    }
    return true;
}

void DeleteImageDialog(std::unique_ptr<CImageDialog>& pImageDialog)
{
    pImageDialog.reset();
}

// Resets the frame timer before the buttons are staggered, so the order of these two calls counts.
void PopInButtons(CImageDialog& dialog)
{
    ResetFrameTimer();
    dialog.StaggerButtons(0, -POP_IN_DELAY);
}

std::optional<uint32_t> GetClickedButton(const CImage* pWidget, uint32_t dwEvent, uint32_t dwParam)
{
    // The widget is read only after a click is confirmed, so other events may come with a null
    // one. The release is tested as a bit, so further input bits may be set beside it.
    const bool bClicked = dwEvent == DLG_EVENT_WIDGET && (dwParam & IMGIN_UP) != 0;
    return bClicked ? std::optional(pWidget->dwId) : std::nullopt;
}

void ConfigureVirtualScreen()
{
    if (pMainMenuDlg)
        SetVirtualScreen(true, dwMenuWidth, dwMenuHeight);
    else
        SetVirtualScreen(true, dwSceneWidth, dwSceneHeight);
}
