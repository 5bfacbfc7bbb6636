/// Finding out what the device can do.
#pragma once

#include "Common/Render/Device/GL.h"

/// As GL returned them; any may be null.
struct tagDEVICESTRINGS
{
    const char* szVendor = nullptr;
    const char* szRenderer = nullptr;
    const char* szVersion = nullptr;
    const char* szShadingLanguage = nullptr;
    const char* szExtensions = nullptr;
};

/// The entry points for multisampled targets. Null on a GPU class that has none.
struct tagMULTISAMPLEPROCS
{
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEANGLEPROC pfnRenderbufferStorage = nullptr;
    PFNGLBLITFRAMEBUFFERANGLEPROC pfnBlitFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEIMGPROC pfnFramebufferTexture = nullptr;
};

extern tagDEVICESTRINGS DeviceStrings;
extern tagMULTISAMPLEPROCS MultisampleProcs;

/// Fills and logs the device fields of the render state, minding its texture switches. Returns `bRenderTargets`.
bool ProbeDeviceCaps();

/// The part of the probe that needs no context: the version, the GPU class and the capability bits.
void ParseDeviceStrings(const tagDEVICESTRINGS& strings);
