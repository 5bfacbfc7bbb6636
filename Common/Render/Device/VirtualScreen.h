/// The virtual screen: a drawing area of a fixed size, letter-boxed into the window. While it is entered, the screen
/// size in `OSEnv` and the pointer positions are its own.
#pragma once

#include "Common/Core/Maths/Color.h"
#include "Common/Core/Maths/Rect.h"

struct tagITEXINFO;

/// Fills the window behind the virtual screen. Without a texture the bars have the clear colour.
struct tagVIRTUALBACKGROUND
{
    tagITEXINFO* htex = nullptr; ///< The caller keeps the reference; the background ends with it.
    tagFRECT rcUV = {0, 0, 1, 1};
    uint32_t dwColor = COLOR_WHITE;
};

extern uint32_t dwWindowW;
extern uint32_t dwWindowH;
extern float fWindowAspect;
extern uint32_t dwVirtualW;
extern uint32_t dwVirtualH;
/// The widths of the bars; negative where the window is the smaller.
extern int32_t iVirtualX;
extern int32_t iVirtualY;
extern tagITEXINFO* htexVirtualBg;
extern tagVEC2 vVirtualUV0;
extern tagVEC2 vVirtualUV1;
extern uint32_t dwVirtualColor;
extern bool bVirtualEntered;

/// A new size reaches `OSEnv` and the pointers with the next `EnterVirtualScreen`.
void SetVirtualScreen(bool bEnable, uint32_t dwWidth, uint32_t dwHeight, const tagVIRTUALBACKGROUND& background = {});
void SetVirtualBackground(bool bEnable, const tagVIRTUALBACKGROUND& background);
/// For when the window has a new size. False when there is no target of that size to draw the frames into.
bool SetVirtualWindowSize(uint32_t dwWidth, uint32_t dwHeight);
/// Leaves it, and forgets the window's size.
void ResetVirtualScreen();

/// These do nothing without a virtual screen. They do not nest: twice is the same as once.
void EnterVirtualScreen();
/// Returns the window's width, or 0 without a virtual screen.
uint32_t LeaveVirtualScreen();
/// Enters, and draws to the virtual screen alone.
void ApplyVirtualViewport();
/// Leaves, and draws to the whole window.
void ApplyWindowViewport();

/// Zero unless it is entered.
POINT GetVirtualScreenOffset();
