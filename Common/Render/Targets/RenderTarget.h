/// Textures that can be drawn into, and the stack through which they are bound.
#pragma once

#include "Common/Core/Lists/LinkList.h"
#include "Common/Render/Textures/Texture.h"

#include <array>

constexpr size_t RT_STACK_SIZE = 8;

/// Its nodes point to records of `llTextures`.
extern CLinkList llRenderTargets;
/// Slot 0 stands for the window and stays null.
extern std::array<tagITEXINFO*, RT_STACK_SIZE> htexRTStack;
extern int32_t iRTStackPtr;

/// False for null. Where the target was still on the stack, the window takes its place.
bool DeleteRenderTarget(tagITEXINFO* pTarget);
using CRenderTargetHandle = CHandle<tagITEXINFO, DeleteRenderTarget>;

/// GL_RGB or GL_RGBA, with 16 bits each of colour and depth.
CRenderTargetHandle CreateRenderTarget(uint32_t dwFormat, uint32_t dwWidth, uint32_t dwHeight, uint32_t dwFlags = 0,
                                       std::string_view name = {});
/// Deletes every target, the main ones among them, and empties the stack.
void FreeRenderTargets();

/// Neither touches the viewport, and both do nothing for null. A push on a full stack is ignored.
void PushRenderTarget(tagITEXINFO* pTarget);
/// Pops the top, whichever that is.
void PopRenderTarget(const tagITEXINFO* pTarget);
/// Makes the texture of a multisampled target show what was drawn.
void ResolveRenderTarget(const tagITEXINFO* pTarget);

/// Null for the window.
tagITEXINFO* GetCurrentRenderTarget();
bool IsRenderTarget(const tagITEXINFO* pTexture);

/// For the current target; the window keeps its own depth buffer.
void AttachDepthTexture(const tagITEXINFO* pTexture);
void DetachDepthTexture();

/// The two main targets are made on first use. This one holds the scene before its bloom, as far as `fU` and `fV` say.
tagITEXINFO* GetSceneTarget();
/// The whole window's frame.
tagITEXINFO* GetVirtualScreenTarget();
/// The next use makes it anew, at the window's size.
void DeleteVirtualScreenTarget();
