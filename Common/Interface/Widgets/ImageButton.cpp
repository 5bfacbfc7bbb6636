#include "Common/Interface/Widgets/ImageButton.h"

#include "Common/Core/Input/Input.h"
#include "Common/Interface/Dialogs/ImageDialog.h"

namespace
{
struct tagPOINTERBITS
{
    uint32_t dwDown;
    uint32_t dwUp;
    uint32_t dwDouble;
};

constexpr std::array<tagPOINTERBITS, 2> POINTER_BITS = {{
    {IMGIN_DOWN, IMGIN_UP, IMGIN_DOUBLE},
    {IMGIN_DOWN2, IMGIN_UP2, 0},
}};
} // namespace

bool CImageButton::HandleInput(CImageDialog& dialog)
{
    dwState = IMG_STATE_NORMAL;
    uint32_t dwEvents = 0;
    for (size_t i = 0; i < POINTER_BITS.size(); ++i)
    {
        const auto& drag = pInput->Drag[i];
        if (!PointInRectF(drag.vLast, rcBox))
            continue;
        if (drag.bDown)
        {
            dwState = IMG_STATE_PRESSED;
            bHeld = true;
            dwEvents |= POINTER_BITS[i].dwDown;
        }
        if (drag.bReleased)
        {
            bToggle = !bToggle;
            dwEvents |= POINTER_BITS[i].dwUp;
        }
        if (pInput->bDoubleTap)
            dwEvents |= POINTER_BITS[i].dwDouble;
    }
    if (dwEvents == 0)
        return true;

    const bool bGoOn = dialog.NotifyWidget(*this, dwEvents);
    bHeld = false;
    return bGoOn;
}
