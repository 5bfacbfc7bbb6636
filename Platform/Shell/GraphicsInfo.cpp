/// The shell's print of what the driver has given it.
#include "Platform/Shell/Shell.h"
#include "Platform/System/Debug.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

namespace
{
void PrintField(const std::string& name, const std::string& value)
{
    WriteDebugOutput("  " + name + ": " + value + '\n');
}

// Takes an untyped pointer because GL returns unsigned characters and EGL plain ones. Either may
// return null on failure, from which no string can be built.
std::string TextOrUnknown(const void* szText)
{
    return szText ? static_cast<const char*>(szText) : "unknown";
}

std::string GetBits(GLenum channel)
{
    // A failed query leaves the variable alone, so it then reads as 0.
    GLint iBits = 0;
    glGetIntegerv(channel, &iBits);
    return std::to_string(iBits);
}

std::string GetContextPriority(EGLDisplay display)
{
    // The starting value is also the answer where the driver lacks the priority extension: the
    // query then fails and writes nothing, and medium is that extension's default.
    EGLint iPriority = EGL_CONTEXT_PRIORITY_MEDIUM_IMG;
    eglQueryContext(display, eglGetCurrentContext(), EGL_CONTEXT_PRIORITY_LEVEL_IMG, &iPriority);
    if (iPriority == EGL_CONTEXT_PRIORITY_HIGH_IMG)
        return "high";
    return iPriority == EGL_CONTEXT_PRIORITY_LOW_IMG ? "low" : "medium";
}
} // namespace

void PVRShell::PrintGraphicsInfo() const
{
    // The queries below ask about the context that is current on the calling thread, so it must be
    // the window's.
    if (!prefs.bPrintInfo || !pWindow)
        return;

    const EGLDisplay display = eglGetCurrentDisplay();
    const POINT size = pWindow->GetClientSize();
    WriteDebugOutput("Graphics:\n");
    PrintField("GL vendor", TextOrUnknown(glGetString(GL_VENDOR)));
    PrintField("GL renderer", TextOrUnknown(glGetString(GL_RENDERER)));
    PrintField("GL version", TextOrUnknown(glGetString(GL_VERSION)));
    PrintField("EGL vendor", TextOrUnknown(eglQueryString(display, EGL_VENDOR)));
    PrintField("EGL version", TextOrUnknown(eglQueryString(display, EGL_VERSION)));
    PrintField("Context priority", GetContextPriority(display));
    PrintField("Client APIs", TextOrUnknown(eglQueryString(display, EGL_CLIENT_APIS)));
    PrintField("Window", std::to_string(size.x) + 'x' + std::to_string(size.y) + ", not rotated");
    // The four counts are red, green, blue and alpha, as in "8 8 8 8", and describe the
    // framebuffer bound at the time.
    PrintField("Colour bits", GetBits(GL_RED_BITS) + ' ' + GetBits(GL_GREEN_BITS) + ' ' + GetBits(GL_BLUE_BITS) + ' ' +
                                  GetBits(GL_ALPHA_BITS));
    PrintField("Depth bits", GetBits(GL_DEPTH_BITS));
    PrintField("Stencil bits", GetBits(GL_STENCIL_BITS));
}
