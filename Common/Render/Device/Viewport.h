/// The viewport and the scissor.
#pragma once

#include "Common/Core/Maths/Rect.h"
#include "Platform/System/Handle.h"

/// Pixels as GL counts them: (x, y) is the bottom-left corner, and y grows upward.
struct tagPIXELBOX
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t iWidth = 0;
    int32_t iHeight = 0;
};

/// The viewport's edges, with y upward. Its centre and half sizes are with `ProjectPoints`.
extern float fVpLeft;
extern float fVpRight;
extern float fVpBottom;
extern float fVpTop;

/// Of the window, or of the virtual screen while that is entered.
tagVEC2 GetScreenSize();
tagFRECT GetScreenRect();

/// Also sets `OSEnv.fAspect`.
void SetViewportTerms(tagVEC2 vCenter, tagVEC2 vSize, float fAspect);
/// The terms for the whole screen.
void SetScreenViewportTerms();

/// Sets the viewport and the scissor to one box, and switches the scissor test.
void SetViewportScissor(bool bEnable, const tagPIXELBOX& box);
/// Draws to the whole of a framebuffer of this size.
void SetFullViewport(uint32_t dwWidth, uint32_t dwHeight);

/// Enabled, clips to a box of the virtual screen. Otherwise all of the virtual screen is drawn to again.
void SetScissorRect(bool bEnable, const tagPIXELBOX& box = {});

/// Clips to a box of the framebuffer, and afterwards to whatever was clipped to before, such as a letter box.
class [[nodiscard]] CScissorBoxScope : CPinned
{
public:
    explicit CScissorBoxScope(const tagPIXELBOX& box);
    ~CScissorBoxScope();

private:
    bool bWasOn;
    tagPIXELBOX saved;
};
