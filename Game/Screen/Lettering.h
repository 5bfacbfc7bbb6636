/// The places that the screens put their texts in, with the current font.
#pragma once

#include "Common/Render/Text/Print.h"
#include "Game/Setup/Texts.h"

/// The part of a panel's width that its text may fill.
constexpr float TEXT_WIDTH = 0.9f;

CUiText Wrapped(CUiText szText, float fWidth);

/// With its glyphs, rather than its lines, centred on the point.
void PrintLabel(tagVEC2 vCenter, uint32_t dwColor, std::string_view text);

/// Wrapped, and centred an eighth of the way down a panel.
void PrintHeading(const CUiText& szText, const tagFRECT& rcPanel, uint32_t dwColor, float fWidthPart = TEXT_WIDTH);

/// At the foot of the screen: centred on a part of its width, and so many of the text's heights above its edge.
void PrintFooter(std::string_view text, float fAcross = 0.5f, uint32_t dwColor = COLOR_WHITE, float fHeights = 1.25f);

/// In the dialogue font, wrapped to the room that there is.
void PrintTapToContinue(float fRoom, float fAcross, uint32_t dwColor);
