/*
 * Reads the framebuffer into memory as opaque pixels and writes them out as a PNG, turning the
 * rows over only on writing.
 */
#include "Platform/Shell/Screenshot.h"

#include <GLES2/gl2.h>
#include <png.h>

namespace
{
constexpr int32_t PIXEL_BYTES = 4;
} // namespace

std::optional<CScreenshot> CScreenshot::Capture(POINT size)
{
    if (size.x <= 0 || size.y <= 0 || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return std::nullopt;

    CScreenshot shot;
    shot.ptSize = size;
    // The cast comes first so that the product is not computed in 32 bits.
    shot.pixels.resize(static_cast<size_t>(size.x) * size.y * PIXEL_BYTES);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, shot.pixels.data());
    // The framebuffer's alpha may be anything after blending and would make the picture
    // see-through.
    for (size_t alpha = PIXEL_BYTES - 1; alpha < shot.pixels.size(); alpha += PIXEL_BYTES)
        shot.pixels[alpha] = 0xff;
    return shot;
}

bool CScreenshot::SavePng(const std::string& path) const
{
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<uint32_t>(ptSize.x),
                    .height = static_cast<uint32_t>(ptSize.y),
                    .format = PNG_FORMAT_RGBA};
    // A negative stride tells libpng that the last row in memory is the top one: a width of 640
    // gives -2560.
    const int32_t iBottomUpStride = -ptSize.x * PIXEL_BYTES;
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), iBottomUpStride, nullptr) != 0;
}
