/*
 * Reads the window's pixels back from GL and writes them as a PNG, scaled if the asked size
 * differs.
 */
#include "Common/Render/Frame/Screenshot.h"

#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Services/Display.h"
#include "Common/Render/Device/GL.h"

bool ReadFramePixels(CImageBuffer& image)
{
    const POINT size = GetClientSize();
    if (!image.Create(size.x, size.y, 32))
        return false;
    // GL hands over the bottom row first, hence the flip.
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pPixels.Data());
    image.FlipVertical();
    image.SetOpaque();
    return true;
}

bool SaveScreenshot(std::string_view path, uint32_t dwWidth, uint32_t dwHeight)
{
    // Runs on failure too: the read-back and the encoding would otherwise count as one very long
    // frame.
    const CScopeExit afterStall(ResetFrameTimer);
    CImageBuffer image;
    if (!ReadFramePixels(image))
        return false;
    if ((dwWidth != image.dwWidth || dwHeight != image.dwHeight) && !image.Resize(dwWidth, dwHeight, true))
        return false;
    CreateDirectoryChain(path);
    return image.SavePng(path);
}
