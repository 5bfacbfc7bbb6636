/*
 * Sets GL's viewport and scissor, and keeps viewport terms in globals for projecting points. The
 * two are separate: `SetViewportTerms` does not call GL, and the GL setters leave the terms alone.
 * Code that changes the drawing area has to see to both.
 */
#include "Common/Render/Device/Viewport.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Projection.h"
#include "Common/Render/Device/GL.h"
#include "Common/Render/Device/VirtualScreen.h"

#include <array>

float fVpLeft = 0;
float fVpRight = 0;
float fVpBottom = 0;
float fVpTop = 0;

namespace
{
void SetScissorBox(const tagPIXELBOX& box)
{
    // `glScissor` rejects a negative size and would keep the old box; a size of 0 clips everything
    // away.
    glScissor(box.x, box.y, std::max(box.iWidth, 0), std::max(box.iHeight, 0));
}

tagPIXELBOX GetScissorBox()
{
    std::array<GLint, 4> box{};
    glGetIntegerv(GL_SCISSOR_BOX, box.data());
    return {box[0], box[1], box[2], box[3]};
}
} // namespace

tagVEC2 GetScreenSize()
{
    return {static_cast<float>(OSEnv.dwWidth), static_cast<float>(OSEnv.dwHeight)};
}

tagFRECT GetScreenRect()
{
    return {0, 0, GetScreenSize().x, GetScreenSize().y};
}

void SetViewportTerms(tagVEC2 vCenter, tagVEC2 vSize, float fAspect)
{
    // A centre of (400, 300) and a size of 800 by 600 give half sizes of 400 and -300, and edges
    // from 0 to 800 and from 0 to 600.
    OSEnv.fAspect = fAspect;
    fVpX = vCenter.x;
    fVpY = vCenter.y;
    fVpHalfW = vSize.x / 2;
    fVpHalfH = -vSize.y / 2;
    fVpLeft = vCenter.x - vSize.x / 2;
    fVpRight = fVpLeft + vSize.x;
    fVpBottom = vCenter.y - vSize.y / 2;
    fVpTop = fVpBottom + vSize.y;
}

void SetScreenViewportTerms()
{
    SetViewportTerms(GetScreenRect().Center(), GetScreenSize(), OSEnv.fAspect);
}

void SetViewportScissor(bool bEnable, const tagPIXELBOX& box)
{
    glViewport(box.x, box.y, box.iWidth, box.iHeight);
    // `glClear` heeds the scissor and not the viewport, so the box confines clears too while the
    // test is on.
    SetScissorBox(box);
    SetGLSwitch(GL_SCISSOR_TEST, bEnable);
}

void SetFullViewport(uint32_t dwWidth, uint32_t dwHeight)
{
    SetViewportScissor(true, {0, 0, static_cast<int32_t>(dwWidth), static_cast<int32_t>(dwHeight)});
}

void SetScissorRect(bool bEnable, const tagPIXELBOX& box)
{
    // Enabling just moves the box, so x 10 beside a bar of 100 becomes 110, and relies on the
    // scissor test being on already. Disabling keeps the test on with the virtual screen as its
    // box, which protects the bars.
    if (bEnable)
        SetScissorBox({box.x + iVirtualX, box.y + iVirtualY, box.iWidth, box.iHeight});
    else
        SetViewportScissor(true,
                           {iVirtualX, iVirtualY, static_cast<int32_t>(dwVirtualW), static_cast<int32_t>(dwVirtualH)});
}

CScissorBoxScope::CScissorBoxScope(const tagPIXELBOX& box)
    : bWasOn(glIsEnabled(GL_SCISSOR_TEST)), saved(GetScissorBox())
{
    SetScissorBox(box);
    SetGLSwitch(GL_SCISSOR_TEST, true);
}

CScissorBoxScope::~CScissorBoxScope()
{
    SetScissorBox(saved);
    SetGLSwitch(GL_SCISSOR_TEST, bWasOn);
}
