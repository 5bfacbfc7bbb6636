/// The engine's own modal message box, drawn over the running game.
#pragma once

#include "Common/Core/Maths/Color.h"
#include "Common/Core/Services/Messages.h"

struct tagFONTINFO;

/// The box's titles: the product's code for `MSGBOX_INFO`, "Info" for this kind, then "Question" and "Error!".
constexpr int32_t MSGBOX_NOTE = 1;

struct tagMSGBOXSTYLE
{
    tagFONTINFO* pFont = nullptr; ///< Also that of the notices. Null, or a font that is gone, means the first font.
    uint32_t dwPanelColor = COLOR_WHITE;
    uint32_t dwTextColor = COLOR_BLACK;
    uint32_t dwFontFlags = 0;
    float fTextWidth = 0.32f; ///< Of the screen's.
};

void SetMessageBoxStyle(const tagMSGBOXSTYLE& style);
/// The style's font; null for the first.
tagFONTINFO* GetMessageBoxFont();

/// Steps frames until the box has faded out. The callback, if there is one, gets `OSEnv.iMsgBoxResult` as soon as a
/// button is tapped. Does nothing while a box is open.
void ShowMessageBox(std::string_view text, int32_t iTitleKind, int32_t iButtons, PFNRESULT pfnResult);
