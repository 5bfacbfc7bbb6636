/// The input state that is read once a frame: keys, two touch-style pointers, the wheel zoom and an emulated pad.
#pragma once

#include "Common/Core/Input/ScanCodes.h"
#include "Common/Core/Maths/Vector.h"
#include "Platform/System/Geometry.h"
#include "Platform/System/Handle.h"

#include <array>

constexpr size_t POINTER_COUNT = 2; ///< The left and the right mouse button.
constexpr size_t PAD_BUTTON_COUNT = 8;
constexpr size_t KEY_BINDING_COUNT = 34;

/// The value of a held key in `CInput::bKeys`.
constexpr uint8_t KEY_STATE_DOWN = 0x80;

/// Bit of `tagPAD::dwButtons`: pointer 0 is down.
constexpr uint32_t PAD_BUTTON_POINTER = 0x10000;

/// Bits of `tagPAD::dwPadFlags`.
constexpr uint32_t PAD_FLAG_SQUARED = 1;
constexpr uint32_t PAD_FLAG_DEAD_ZONE = 2;

/// A game pad made of the keyboard and of dragging in the lower-left quarter of the screen.
struct tagPAD
{
    uint32_t dwButtons = 0;
    uint32_t dwButtonsPressed = 0; ///< Those of the low 16 bits that became set in this frame.
    uint32_t dwButtonsLast = 0;
    std::array<uint8_t, PAD_BUTTON_COUNT> bButton{}; ///< Pressure: 0xff while held.
    std::array<bool, PAD_BUTTON_COUNT> bButtonPressed{};
    std::array<bool, PAD_BUTTON_COUNT> bButtonLast{};
    float fStickX = 0; ///< From -1 to 1.
    float fStickY = 0; ///< Up is positive.
    float fStick2X = 0;
    float fStick2Y = 0;
    tagVEC4 vStick; ///< The dragged direction, at most 1 long, and its length.
    tagVEC3 vAccel;
    uint32_t dwPadFlags = 0;
};

/// In screen pixels. The position is where the pointer was last down.
struct tagPOINTER
{
    bool bDown = false;
    int32_t x = 0;
    int32_t y = 0;
};

/// What a pointer does in this frame.
struct tagDRAG
{
    bool bDown = false;
    bool bReleased = false; ///< It went up in this frame: a tap, when it has not moved far.
    bool bPressed = false;
    bool bWasDown = false;
    uint32_t dwStillTicks = 0; ///< When it was last up or last moved.
    uint32_t dwPressTicks = 0;
    POINT ptLast; ///< In pixels of the virtual screen, while that is entered.
    POINT ptPress;
    tagVEC2 vLast; ///< The same two as fractions of the screen.
    tagVEC2 vPress;
    POINT ptDelta;  ///< This frame's movement, with small ones smoothed away.
    tagVEC2 vSpeed; ///< Inertia, in pixels a frame.
    tagVEC2 vStop;  ///< Inertia ends at this speed.
};

/// How far, along each axis, a release may lie from its press and still be a tap.
constexpr int32_t TAP_TOLERANCE = 16;

inline bool IsTap(const tagDRAG& drag)
{
    return drag.bReleased && std::abs(drag.ptLast.x - drag.ptPress.x) <= TAP_TOLERANCE &&
           std::abs(drag.ptLast.y - drag.ptPress.y) <= TAP_TOLERANCE;
}

class CInput : CPinned
{
public:
    CInput() { Reset(); }

    void Reset();
    /// Derives the drags and the pad from the keys and the pointers.
    void Update();
    void SetAcceleration(float x, float y, float z) { Pad.vAccel = {x, y, z}; }
    /// Whether the player is doing anything. False until `dwIdleLimit` ticks after `dwIdleTicks`.
    bool IsActive(const tagPAD& pad) const;
    bool IsKeyDown(uint8_t scanCode) const { return bKeys[scanCode] != 0; }

    tagPAD Pad;
    tagPAD* pPad0 = nullptr;
    tagPAD* pPad1 = nullptr;
    std::array<uint8_t, 256> bKeys{};
    bool bKeysChanged = false; ///< Since the last `Reset`.
    std::array<tagPOINTER, POINTER_COUNT> Pointers;
    std::array<tagDRAG, POINTER_COUNT> Drag;
    bool bDoubleTap = false; ///< This frame's press came within a quarter second of the one before.
    float fZoom = 0;
    float fZoomMin = 0;
    float fZoomMax = 0;
    RECT rcStickArea;
    uint32_t dwIdleTicks = 0;
    uint32_t dwIdleLimit = 0;
    int32_t dwRamp = 0;  ///< Movements up to this many pixels are smoothed.
    float fInertiaX = 0; ///< The share of a drag's speed at which its inertia ends.
    float fInertiaY = 0;
    std::array<uint8_t, KEY_BINDING_COUNT> bBindings{};

private:
    void UpdateDrag(const tagPOINTER& pointer, tagDRAG& drag) const;
    void UpdateDoubleTap();
    void UpdateStickFromDrag();
    void UpdateStickFromKeys();
    void UpdateButtons();
};

extern std::unique_ptr<CInput> pInput;

tagVEC2 ToScreenFraction(POINT pt);

/// How the window feeds `pInput`; each does nothing without it. A pointer that is up keeps its old position.
void SetPointerState(const tagPOINTER& first, const tagPOINTER& second);
void OnKeyDown(uint32_t dwVirtualKey);
void OnKeyUp(uint32_t dwVirtualKey);
void OnMouseWheel(float fNotches);
