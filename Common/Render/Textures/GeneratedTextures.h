/// Textures that come from no file: copies of the frame, and a lighting ramp.
#pragma once

#include "Common/Core/Maths/Vector.h"
#include "Common/Render/Textures/Texture.h"

/// The cache holds the references of both. The depth slot is for a port that can copy its depth buffer.
extern tagITEXINFO* htexFrame;
extern tagITEXINFO* htexDepth;

/// A texture of the screen's size. `bCopy` fills it from the current framebuffer, and makes it anew when that size has
/// changed.
tagITEXINFO* GetFrameTexture(bool bCopy);
/// Null while the slot is empty.
tagITEXINFO* GetDepthTexture(bool bCopy);

/// The colour rises from black along x, and the alpha along y to the power of the exponent.
CTextureHandle CreateLightRampTexture(uint32_t dwWidth, uint32_t dwHeight, const tagVEC3& vColor, float fExponent);
