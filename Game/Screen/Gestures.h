/// The player's gestures, as every screen understands them. Positions are pixels of the game's screen.
#pragma once

#include "Common/Core/Input/Input.h"

#include <optional>

/// The first finger, or the left mouse button.
inline tagDRAG& Pointer()
{
    return pInput->Drag[0];
}

/// Where the pointer went up in this frame, unless it was dragged there.
std::optional<POINT> GetTap();
bool IsTapIn(const RECT& rc);
bool IsHeldIn(const RECT& rc);

/// Whether the Back key has been pressed; the press is then used up.
bool TakeBackKey();

/// Sets where the wheel's zoom stands, and how far it goes.
void SetWheelZoom(float fZoom, float fMin, float fMax);
