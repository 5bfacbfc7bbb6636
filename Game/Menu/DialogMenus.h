/// The main menus that are dialogs: that of the engine's own build, with its list of levels, and a sibling title's.
#pragma once

#include "Common/Interface/Dialogs/ImageDialog.h"

#include <optional>

/// The ids in the two descriptions.
constexpr uint32_t WIDGET_LEVELS = 9001;
constexpr uint32_t WIDGET_PLAY = 9002;
constexpr uint32_t WIDGET_TYPE = 9003;
constexpr uint32_t WIDGET_RELOAD = 9004;
constexpr uint32_t WIDGET_MORE_GAMES = 9004;
constexpr uint32_t WIDGET_QUIT = 9009;

/// Null unless one is open.
extern std::unique_ptr<CImageDialog> pMainMenuDlg;

/// The virtual screen is the menu's for as long as it is open.
void OpenDialogMenu();
void CloseDialogMenu();

bool OnEngineMainMenuEvent(CImageDialog& dialog, CImage* pWidget, uint32_t dwEvent, uint32_t dwParam);
bool OnSiblingMainMenuEvent(CImageDialog& dialog, CImage* pWidget, uint32_t dwEvent, uint32_t dwParam);

/// Destroying a dialog pops it. The pointer is null by the time that the dialog's callback hears of it.
void DeleteImageDialog(std::unique_ptr<CImageDialog>& pImageDialog);

/// For a dialog that has just been pushed.
void PopInButtons(CImageDialog& dialog);

/// The id of the button that an event says was released, if it says that.
std::optional<uint32_t> GetClickedButton(const CImage* pWidget, uint32_t dwEvent, uint32_t dwParam);

/// Sizes the virtual screen for the dialog menu while one is open, and for the scene otherwise.
void ConfigureVirtualScreen();
