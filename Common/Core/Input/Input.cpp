/*
 * Turns raw key, pointer and wheel events into the state the game reads each frame. The window's
 * callbacks only store samples in pInput; Update then compares them with the previous frame to
 * find presses, releases, movement and inertia, and builds the pad from the result. Update
 * therefore has to run once a frame, since a second run would clear the presses and releases of
 * the first.
 */
#include "Common/Core/Input/Input.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Curves.h"
#include "Common/Core/Maths/Rect.h"
#include "Common/Core/Maths/Scalar.h"

#include <algorithm>
#include <functional>

std::unique_ptr<CInput> pInput;

namespace
{
constexpr std::array<uint8_t, KEY_BINDING_COUNT> DEFAULT_BINDINGS = {
    0x1e, 0x20, 0x11, 0x1f,                                     // A, D, W, S
    0xd3, 0xd1, 0xc7, 0xcf, 0xd2, 0xc9,                         // Delete, Page Down, Home, End, Insert, Page Up
    0x2c, 0x2e,                                                 // Z, C
    0x1d, 0x39, 0x38, 0x2a,                                     // Left Ctrl, Space, Left Alt, Left Shift
    0x17, 0x1c, 0x1a, 0x1b,                                     // I, Enter, [, ]
    0x3b, 0x01, 0x00, 0x01,                                     // F1, Escape, none, Escape
    0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, // 1 to 9, 0
};

/// Indices into the bindings.
constexpr size_t BINDING_LEFT = 0;
constexpr size_t BINDING_RIGHT = 1;
constexpr size_t BINDING_UP = 2;
constexpr size_t BINDING_DOWN = 3;
// By default these are Left Ctrl, Space, Left Alt, Left Shift, ], [, Insert and Page Up.
constexpr std::array<size_t, PAD_BUTTON_COUNT> BUTTON_BINDINGS = {12, 13, 14, 15, 19, 18, 8, 9};

constexpr uint8_t BUTTON_HELD_FROM = 32;
constexpr float INERTIA_DECAY = 0.1f;
constexpr float STICK_DEAD_ZONE = 0.25f;
constexpr float ZOOM_PER_NOTCH = 0.1f;

int32_t SmoothMovement(int32_t iPixels, int32_t iRamp)
{
    // The ramp works on the magnitude and the sign is put back afterwards, so both directions are
    // smoothed alike.
    const int32_t iSmoothed = TruncToInt(CubicRamp(AbsF(iPixels), iRamp, 0));
    return iPixels > 0 ? iSmoothed : -iSmoothed;
}

float DecaySpeed(float fSpeed, float fStop)
{
    // With fFI at 1 a speed of 10 falls to 9, then 8.1. If its stop speed is 1.25, it snaps to 0
    // in the 20th frame instead of creeping on.
    fSpeed -= OSEnv.fFI * INERTIA_DECAY * fSpeed;
    return AbsF(fStop) >= AbsF(fSpeed) ? 0 : fSpeed;
}

/// Within the ramp the axis keeps its value.
float DragAxis(float fAxis, int32_t iPixels, int32_t iRamp, int32_t iRange)
{
    const int32_t iBeyondRamp = std::abs(iPixels) - iRamp;
    // Counting starts at the ramp's edge, so the axis leaves 0 without a jump: with a ramp of 8
    // and a range of 142, 79 pixels give 71 / 142 = 0.5. A screen too small to leave a range would
    // otherwise divide by zero.
    if (iBeyondRamp >= 0 && iRange > 0)
        fAxis = static_cast<float>(std::min(iBeyondRamp, iRange) * (iPixels < 0 ? -1 : 1)) / iRange;
    return std::clamp(fAxis, -1.0f, 1.0f);
}

float ShapeAxis(float fAxis, uint32_t dwPadFlags)
{
    float fSize = AbsF(fAxis);
    // Squaring comes before the dead zone. With both flags a deflection of 0.5 becomes 0.25, which
    // is just the zone's edge and gives 0.
    if (dwPadFlags & PAD_FLAG_SQUARED)
        fSize *= fSize;
    if (dwPadFlags & PAD_FLAG_DEAD_ZONE)
        fSize = RemapClamped(fSize, STICK_DEAD_ZONE, 1, 0, 1);
    return fAxis < 0 ? -fSize : fSize;
}

void StorePointer(tagPOINTER& pointer, const tagPOINTER& sample)
{
    // An up sample changes only the flag, so a release is measured from where the pointer was last
    // held, not from where it has hovered since.
    if (sample.bDown)
        pointer = sample;
    else
        pointer.bDown = false;
}

void StoreKey(uint32_t dwVirtualKey, uint8_t state)
{
    if (!pInput)
        return;
    pInput->bKeys[VkToDik(dwVirtualKey)] = state;
    // Releases count as changes too, and Update does not clear the flag.
    pInput->bKeysChanged = true;
}
} // namespace

tagVEC2 ToScreenFraction(POINT pt)
{
    return {static_cast<float>(pt.x) / OSEnv.dwWidth, static_cast<float>(pt.y) / OSEnv.dwHeight};
}

void CInput::Reset()
{
    // This also clears the pad flags and the acceleration, so both have to be set again after a
    // reset.
    Pad = {};
    pPad0 = pPad1 = &Pad;
    bKeys = {};
    bKeysChanged = false;
    Pointers = {};
    Drag = {};
    bDoubleTap = false;
    fZoom = fZoomMin = 1;
    fZoomMax = 2;

    // The stick area is worked out from the screen size at this moment, and a later change of size
    // does not move it.
    const auto iWidth = static_cast<int32_t>(OSEnv.dwWidth);
    const auto iHeight = static_cast<int32_t>(OSEnv.dwHeight);
    rcStickArea = {0, iHeight / 2, iWidth / 2, iHeight};
    dwIdleTicks = dwIdleLimit = 0;
    dwRamp = 8;
    fInertiaX = fInertiaY = 0.125f;
    bBindings = DEFAULT_BINDINGS;
}

void CInput::Update()
{
    // The drags come first because the double tap, the buttons and the stick read them. The keys
    // come last so that they override the dragged stick.
    for (size_t i = 0; i < POINTER_COUNT; ++i)
        UpdateDrag(Pointers[i], Drag[i]);
    UpdateDoubleTap();
    UpdateButtons();
    UpdateStickFromDrag();
    UpdateStickFromKeys();
}

bool CInput::IsActive(const tagPAD& pad) const
{
    // The unsigned difference stays right when the tick counter wraps. With the limit at 0, as
    // Reset leaves it, this test never holds.
    if (pTimer->dwTicks - dwIdleTicks < dwIdleLimit)
        return false;
    const bool bPointer = std::ranges::any_of(Pointers, &tagPOINTER::bDown) || Drag[0].bReleased;
    const bool bButtons = pad.dwButtons != 0 || std::ranges::any_of(pad.bButton, std::identity()) ||
                          std::ranges::any_of(pad.bButtonPressed, std::identity());
    const bool bSticks = pad.fStickX != 0 || pad.fStickY != 0 || pad.fStick2X != 0 || pad.fStick2Y != 0;
    return bKeysChanged || bPointer || bButtons || bSticks;
}

void CInput::UpdateDrag(const tagPOINTER& pointer, tagDRAG& drag) const
{
    const POINT pt = {pointer.x, pointer.y};
    drag.bDown = pointer.bDown;
    drag.bPressed = drag.bDown && !drag.bWasDown;
    drag.bReleased = !drag.bDown && drag.bWasDown;

    drag.ptDelta = {};
    // Without a previous down frame there is no movement, so the jump to a new press position is
    // not taken for a drag. Each frame is smoothed on its own, so the deltas of a slow drag need
    // not add up to its distance from the press.
    if (drag.bWasDown)
        drag.ptDelta = {SmoothMovement(pt.x - drag.ptLast.x, dwRamp), SmoothMovement(pt.y - drag.ptLast.y, dwRamp)};

    const bool bMoved = drag.ptDelta != POINT{};
    // Movement sets the speed, holding still clears it, and only a raised pointer coasts. A drag
    // that pauses before its release therefore has no inertia.
    if (bMoved)
    {
        drag.vSpeed = {static_cast<float>(drag.ptDelta.x), static_cast<float>(drag.ptDelta.y)};
        drag.vStop = {drag.vSpeed.x * fInertiaX, drag.vSpeed.y * fInertiaY};
    }
    else if (drag.bDown)
        drag.vSpeed = {};
    else
        drag.vSpeed = {DecaySpeed(drag.vSpeed.x, drag.vStop.x), DecaySpeed(drag.vSpeed.y, drag.vStop.y)};

    if (drag.bPressed)
        drag.ptPress = pt;
    // The time is renewed except while the pointer is held without moving, so its age tells how
    // long that has lasted.
    if (drag.bPressed || !drag.bDown || bMoved)
        drag.dwStillTicks = pTimer->dwTicks;
    // The last position and the down flag may change only after everything above has compared
    // against them.
    drag.ptLast = pt;
    drag.vLast = ToScreenFraction(drag.ptLast);
    drag.vPress = ToScreenFraction(drag.ptPress);
    drag.bWasDown = drag.bDown;
}

void CInput::UpdateDoubleTap()
{
    bDoubleTap = false;
    for (tagDRAG& drag : Drag)
    {
        if (!drag.bPressed)
            continue;
        // Each pointer keeps its own press time, so a left press followed by a right one is no
        // double tap. At 1000 ticks a second the gap may be up to 250 ticks.
        if (pTimer->dwTicks - drag.dwPressTicks <= pTimer->dwTicksPerSecond / 4)
            bDoubleTap = true;
        drag.dwPressTicks = pTimer->dwTicks;
    }
}

void CInput::UpdateButtons()
{
    Pad.dwButtons = Drag[0].bDown ? Pad.dwButtons | PAD_BUTTON_POINTER : Pad.dwButtons & ~PAD_BUTTON_POINTER;
    // The mask keeps the pointer's bit, 0x10000, out of the presses.
    Pad.dwButtonsPressed = Pad.dwButtons & ~Pad.dwButtonsLast & 0xffff;
    Pad.dwButtonsLast = Pad.dwButtons;

    for (size_t i = 0; i < PAD_BUTTON_COUNT; ++i)
    {
        Pad.bButton[i] = IsKeyDown(bBindings[BUTTON_BINDINGS[i]]) ? 0xff : 0;
        const bool bHeld = Pad.bButton[i] >= BUTTON_HELD_FROM;
        Pad.bButtonPressed[i] = bHeld && !Pad.bButtonLast[i];
        Pad.bButtonLast[i] = bHeld;
    }
}

void CInput::UpdateStickFromDrag()
{
    const tagDRAG& drag = Drag[0];
    tagVEC3 v;
    // Only the press has to lie in the area; the drag may leave it and still steer.
    if (drag.bDown && PointInRect(drag.ptPress, rcStickArea))
    {
        const int32_t iRange = std::min(rcStickArea.Width(), rcStickArea.Height()) / 2 - dwRamp;
        v.x = ShapeAxis(DragAxis(Pad.fStickX, drag.ptLast.x - drag.ptPress.x, dwRamp, iRange), Pad.dwPadFlags);
        // Screen y grows downwards while the stick's up is positive, hence the swapped operands.
        v.y = ShapeAxis(DragAxis(Pad.fStickY, drag.ptPress.y - drag.ptLast.y, dwRamp, iRange), Pad.dwPadFlags);
    }
    Pad.fStickX = v.x;
    Pad.fStickY = v.y;

    // Both axes can reach 1 at once, a length of about 1.41. The vector is cut back to length 1,
    // while fStickX and fStickY keep their full values.
    const float fLength = std::min(Vec3Length(v), 1.0f);
    Pad.vStick = ToVec4(Vec3Normalized(v) * fLength, fLength);
}

void CInput::UpdateStickFromKeys()
{
    // The arrow keys work whatever the bindings say. When opposite keys are held, the later test
    // wins: right over left, down over up. The keys leave vStick alone, which follows the drag
    // only.
    const auto isHeld = [this](uint8_t arrow, size_t binding) {
        return IsKeyDown(arrow) || IsKeyDown(bBindings[binding]);
    };
    if (isHeld(DIK_LEFT, BINDING_LEFT))
        Pad.fStickX = -1;
    if (isHeld(DIK_RIGHT, BINDING_RIGHT))
        Pad.fStickX = 1;
    if (isHeld(DIK_UP, BINDING_UP))
        Pad.fStickY = 1;
    if (isHeld(DIK_DOWN, BINDING_DOWN))
        Pad.fStickY = -1;
}

void SetPointerState(const tagPOINTER& first, const tagPOINTER& second)
{
    if (!pInput)
        return;
    StorePointer(pInput->Pointers[0], first);
    StorePointer(pInput->Pointers[1], second);
}

void OnKeyDown(uint32_t dwVirtualKey)
{
    StoreKey(dwVirtualKey, KEY_STATE_DOWN);
}

void OnKeyUp(uint32_t dwVirtualKey)
{
    StoreKey(dwVirtualKey, 0);
}

void OnMouseWheel(float fNotches)
{
    // Ten notches cover the default range from 1 to 2. If the limits ever crossed, the upper one
    // would win, where std::clamp would be undefined.
    if (pInput)
        pInput->fZoom =
            std::min(std::max(pInput->fZoom + ZOOM_PER_NOTCH * fNotches, pInput->fZoomMin), pInput->fZoomMax);
}
