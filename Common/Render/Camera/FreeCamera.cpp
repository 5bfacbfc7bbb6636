/// The debug fly camera.
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Input/Input.h"
#include "Common/Render/Camera/Camera.h"

#include <algorithm>

namespace
{
constexpr size_t PAD_ORBIT_MORE = 2;
constexpr size_t PAD_ORBIT_LESS = 3;
// 6 degrees for each unit of `fFI`.
constexpr float ORBIT_STEP = PI / 30;
constexpr float ORBIT_LIMIT = PI / 8;

bool IsControlDown()
{
    return pInput->IsKeyDown(DIK_LCONTROL) || pInput->IsKeyDown(DIK_RCONTROL);
}

bool IsShiftDown()
{
    return pInput->IsKeyDown(DIK_LSHIFT) || pInput->IsKeyDown(DIK_RSHIFT);
}

void TurnOrStrafe(float fAmount)
{
    if (IsControlDown())
        CCameraMgr::Strafe(fAmount);
    else
        CCameraMgr::Turn(fAmount);
}

void WidenView(float fDegrees)
{
    pCurCamera->fFov += pCurCamera->fSpeed * fDegrees * PI / 180;
}

// A plain function pointer fits the camera's moves because they are static. The moves apply the
// camera's speed themselves, so the amount passed is just the direction times `fFI`.
struct tagKEYMOVE
{
    uint8_t scanCode;
    void (*pfnMove)(float fAmount);
    float fDirection;
};

constexpr tagKEYMOVE KEY_MOVES[] = {
    {DIK_UP, CCameraMgr::MoveForward, 1},
    {DIK_DOWN, CCameraMgr::MoveForward, -1},
    {DIK_LEFT, TurnOrStrafe, -1},
    {DIK_RIGHT, TurnOrStrafe, 1},
    {DIK_PRIOR, CCameraMgr::OrbitPitch, 1},
    {DIK_NEXT, CCameraMgr::OrbitPitch, -1},
    {DIK_HOME, WidenView, -1},
    {DIK_END, WidenView, 1},
    {DIK_EQUALS, CCameraMgr::Zoom, 1},
    {DIK_MINUS, CCameraMgr::Zoom, -1},
};

/// Let go, the orbit returns to 0.
void StepOrbit(float& fOrbit)
{
    // The limit is tested before the step, so the orbit can end a little past it: with `fFI` at 1
    // it goes 0, 6, 12, 18, 24 degrees and stops, though the limit is 22.5. On release the clamp
    // cuts the last step short, so 4 degrees go to 0 and not to -2.
    const float fStep = OSEnv.fFI * ORBIT_STEP;
    if (pInput->Pad.bButtonPressed[PAD_ORBIT_MORE])
        fOrbit += fOrbit <= ORBIT_LIMIT ? fStep : 0;
    else if (pInput->Pad.bButtonPressed[PAD_ORBIT_LESS])
        fOrbit -= fOrbit >= -ORBIT_LIMIT ? fStep : 0;
    else
        fOrbit -= std::clamp(fOrbit, -fStep, fStep);
}

bool MoveByKeys()
{
    // Reading Escape also clears it, so later readers of the key table do not see this press.
    bool bMoved = std::exchange(pInput->bKeys[DIK_ESCAPE], 0) != 0;
    if (bMoved)
        CCameraMgr::ResetCurrent();
    for (const tagKEYMOVE& move : KEY_MOVES)
    {
        if (!pInput->IsKeyDown(move.scanCode))
            continue;
        move.pfnMove(move.fDirection * OSEnv.fFI);
        bMoved = true;
    }
    return bMoved;
}

// The upper left strafes and raises, the upper right strafes and tilts, the lower left strafes and
// drives, the lower right turns and drives. `dy` is negated so that dragging up counts as
// positive.
void MoveByQuarter(tagVEC2 vPointer, float dx, float dy)
{
    const bool bRight = vPointer.x >= 0.5f;
    const bool bLower = vPointer.y >= 0.5f;
    if (bRight && bLower)
        CCameraMgr::Turn(dx);
    else
        CCameraMgr::Strafe(dx);

    if (bLower)
        CCameraMgr::MoveForward(-dy);
    else if (bRight)
        CCameraMgr::OrbitPitch(-dy);
    else
        CCameraMgr::Raise(-dy);
}

void MoveByFirstPointer(const tagDRAG& drag)
{
    const auto dx = static_cast<float>(drag.ptDelta.x);
    const auto dy = static_cast<float>(drag.ptDelta.y);
    switch (pCurCamera->dwMouseMode)
    {
    case CAMERA_MOUSE_QUARTERS:
        return MoveByQuarter(drag.vLast, dx, dy);
    case CAMERA_MOUSE_LOOK:
        CCameraMgr::Turn(dx);
        return CCameraMgr::OrbitPitch(-dy);
    case CAMERA_MOUSE_ZOOM:
        return CCameraMgr::Zoom(-dy);
    }
}

void MoveBySecondPointer(const tagDRAG& drag)
{
    if (IsShiftDown())
        CCameraMgr::OrbitPitch(-drag.ptDelta.y);
    else if (IsControlDown())
        CCameraMgr::Orbit(drag.ptDelta.x);
    else
        CCameraMgr::Turn(drag.ptDelta.x);
}

bool MoveByDrags()
{
    auto& [first, second] = pInput->Drag;
    // The first drag wins while both are down.
    const tagDRAG& drag = first.bDown ? first : second;
    const bool bMoved = drag.bDown && drag.ptDelta != POINT{};
    if (bMoved && first.bDown)
        MoveByFirstPointer(drag);
    else if (bMoved)
        MoveBySecondPointer(drag);
    first.ptDelta = {};
    return bMoved;
}
} // namespace

void CCameraMgr::UpdateFreeCamera() const
{
    // Runs even with the fly camera off, since the orbit belongs to the view of a followed actor.
    if (!bOrbitLocked)
        StepOrbit(pCurCamera->fOrbit);
    if (!bFreeCamera || pCurCamera->bFixed)
        return;

    // Both run before the test. Joined directly by ||, a key move would make that frame skip its
    // drags.
    const bool bByKeys = MoveByKeys();
    const bool bByDrags = MoveByDrags();
    if (bByKeys || bByDrags)
        Apply();
}
