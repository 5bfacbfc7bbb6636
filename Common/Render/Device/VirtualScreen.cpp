/*
 * Swaps the screen size in `OSEnv` and the pointer positions between those of the window and those
 * of a drawing area centred in it. `SetVirtualScreen` stores the sizes and the switch;
 * `EnterVirtualScreen` and `LeaveVirtualScreen` do the swapping, and `bVirtualEntered` tells which
 * side is in force. The window's size and the saved pointers are the way back, so they have to be
 * taken while `OSEnv` and `pInput` still hold the window's values.
 */
#include "Common/Render/Device/VirtualScreen.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Input/Input.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Device/Viewport.h"
#include "Common/Render/Targets/RenderTarget.h"

uint32_t dwWindowW = 0;
uint32_t dwWindowH = 0;
float fWindowAspect = 0;
uint32_t dwVirtualW = 0;
uint32_t dwVirtualH = 0;
int32_t iVirtualX = 0;
int32_t iVirtualY = 0;
tagITEXINFO* htexVirtualBg = nullptr;
tagVEC2 vVirtualUV0;
tagVEC2 vVirtualUV1;
uint32_t dwVirtualColor = 0;
bool bVirtualEntered = false;

namespace
{
/// The pointers in window pixels, kept while the virtual screen is entered.
std::array<tagDRAG, POINTER_COUNT> SavedDrag;
bool bSavedDoubleTap = false;

void CenterInWindow()
{
    // The unsigned difference wraps when the window is the smaller, and the cast before the
    // halving makes it negative: 800 less 1000 becomes -200, then -100.
    iVirtualX = static_cast<int32_t>(dwWindowW - dwVirtualW) / 2;
    iVirtualY = static_cast<int32_t>(dwWindowH - dwVirtualH) / 2;
}

POINT ToVirtual(POINT pt)
{
    // Positions over the bars are not clamped: with a bar of 100, x 150 becomes 50 and x 40
    // becomes -60.
    return {pt.x - iVirtualX, pt.y - iVirtualY};
}

/// Always from the saved positions, so that entering again moves nothing twice.
void TranslatePointers()
{
    for (size_t i = 0; i < POINTER_COUNT; ++i)
    {
        tagDRAG& drag = pInput->Drag[i];
        drag.ptLast = ToVirtual(SavedDrag[i].ptLast);
        drag.ptPress = ToVirtual(SavedDrag[i].ptPress);
        drag.vLast = ToScreenFraction(drag.ptLast);
        drag.vPress = ToScreenFraction(drag.ptPress);
    }
}
} // namespace

void SetVirtualScreen(bool bEnable, uint32_t dwWidth, uint32_t dwHeight, const tagVIRTUALBACKGROUND& background)
{
    SetVirtualBackground(bEnable, background);
    // Read from `OSEnv` just while unset. Once the virtual screen is entered, `OSEnv` holds the
    // virtual size, and reading it again would lose the window's.
    if (dwWindowW == 0)
        dwWindowW = OSEnv.dwWidth;
    if (dwWindowH == 0)
        dwWindowH = OSEnv.dwHeight;
    if (fWindowAspect == 0)
        fWindowAspect = OSEnv.fAspect;
    dwVirtualW = dwWidth;
    dwVirtualH = dwHeight;
    CenterInWindow();
}

void SetVirtualBackground(bool bEnable, const tagVIRTUALBACKGROUND& background)
{
    // Once it is switched off, there is no leaving it.
    if (!bEnable && bVirtualEntered)
        LeaveVirtualScreen();
    rsCurrent.bVirtualScreen = bEnable;
    htexVirtualBg = background.htex;
    vVirtualUV0 = {background.rcUV.left, background.rcUV.top};
    vVirtualUV1 = {background.rcUV.right, background.rcUV.bottom};
    dwVirtualColor = background.dwColor;
}

bool SetVirtualWindowSize(uint32_t dwWidth, uint32_t dwHeight)
{
    if (IsDesktopPlatform())
        OSEnv.dwDIPSW |= DIPSW_VIRTUAL_SCREEN;
    // Without the switch the stored sizes stay as they are, and true means that nothing failed.
    if (!HasDipSwitch(DIPSW_VIRTUAL_SCREEN))
        return true;

    dwWindowW = dwWidth;
    dwWindowH = dwHeight;
    fWindowAspect = static_cast<float>(dwWidth) / dwHeight;
    CenterInWindow();
    // Deleted first, so that the lookup below cannot hand back a target of the former size.
    DeleteVirtualScreenTarget();
    return GetVirtualScreenTarget() != nullptr;
}

void ResetVirtualScreen()
{
    // Has to come before the zeros, since leaving copies the window's size back to `OSEnv`. The
    // zeros then make the next `SetVirtualScreen` read that size afresh.
    SetVirtualBackground(false, {});
    dwWindowW = dwWindowH = dwVirtualW = dwVirtualH = 0;
    fWindowAspect = 0;
    CenterInWindow();
}

void EnterVirtualScreen()
{
    if (!rsCurrent.bVirtualScreen)
        return;

    OSEnv.dwWidth = dwVirtualW;
    OSEnv.dwHeight = dwVirtualH;
    OSEnv.fAspect = static_cast<float>(dwVirtualW) / dwVirtualH;
    // Saved on the first entry alone; a second one would store positions that are already
    // translated.
    if (!std::exchange(bVirtualEntered, true))
    {
        SavedDrag = pInput->Drag;
        bSavedDoubleTap = pInput->bDoubleTap;
    }
    TranslatePointers();
}

uint32_t LeaveVirtualScreen()
{
    if (!rsCurrent.bVirtualScreen)
        return 0;

    OSEnv.dwWidth = dwWindowW;
    OSEnv.dwHeight = dwWindowH;
    OSEnv.fAspect = fWindowAspect;
    if (std::exchange(bVirtualEntered, false))
    {
        // Drops whatever was changed in the pointers while the virtual screen was entered.
        pInput->Drag = SavedDrag;
        pInput->bDoubleTap = bSavedDoubleTap;
    }
    // Reads the size from `OSEnv`, so it has to follow the lines that restore it.
    SetScreenViewportTerms();
    return dwWindowW;
}

void ApplyVirtualViewport()
{
    if (!rsCurrent.bVirtualScreen)
        return;
    EnterVirtualScreen();
    SetScreenViewportTerms();
    SetScissorRect(false);
}

void ApplyWindowViewport()
{
    if (!rsCurrent.bVirtualScreen)
        return;
    LeaveVirtualScreen();
    // `LeaveVirtualScreen` has already set the terms, so just GL's own viewport and scissor
    // remain.
    SetFullViewport(OSEnv.dwWidth, OSEnv.dwHeight);
}

POINT GetVirtualScreenOffset()
{
    return bVirtualEntered ? POINT{iVirtualX, iVirtualY} : POINT{};
}
