/*
 * Answers the screens' questions about input from the state shared in pInput and OSEnv, and writes
 * to that state for the Back key and the wheel's zoom.
 */
#include "Game/Screen/Gestures.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Rect.h"

std::optional<POINT> GetTap()
{
    return IsTap(Pointer()) ? std::optional(Pointer().ptLast) : std::nullopt;
}

bool IsTapIn(const RECT& rc)
{
    const auto tap = GetTap();
    return tap && PointInRect(*tap, rc);
}

bool IsHeldIn(const RECT& rc)
{
    return Pointer().bDown && PointInRect(Pointer().ptLast, rc);
}

bool TakeBackKey()
{
    // Whatever value was there is reset to 0, but only 1 counts as a press.
    return std::exchange(OSEnv.dwKeyBack, 0) == 1;
}

void SetWheelZoom(float fZoom, float fMin, float fMax)
{
    pInput->fZoom = fZoom;
    pInput->fZoomMin = fMin;
    pInput->fZoomMax = fMax;
}
