/// OpenGL ES 2.0, and the constants of its extensions.
#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

inline void SetGLSwitch(GLenum capability, bool bOn)
{
    if (bOn)
        glEnable(capability);
    else
        glDisable(capability);
}
