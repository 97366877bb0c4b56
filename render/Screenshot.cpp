/*
 * Reads a framebuffer into an upright, opaque RGBA image and writes images out as PNG, logging a
 * failed write.
 */
#include "render/Screenshot.h"

#include "engine/log/Debug.h"

#include <GLES3/gl3.h>
#include <stb/stb_image_write.h>

#include <algorithm>

namespace strata {

PixelImage Screenshot::Read(glm::ivec2 size, unsigned framebuffer) {
    // Clamped so that a zero-sized window still reads one pixel rather than nothing.
    PixelImage image(std::max(size.x, 1), std::max(size.y, 1), 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL hands the bottom row first.
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    // Mirrored rows trade places and an odd middle row stays: with height 5, rows 0 and 1 swap
    // with 4 and 3, and row 2 is left alone.
    for (int y = 0; y < image.height / 2; ++y)
        std::swap_ranges(image.At(0, y), image.At(0, y) + row, image.At(0, image.height - 1 - y));
    // The window's alpha says nothing useful; a PNG viewer should see an opaque picture.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

bool Screenshot::WritePng(const std::string& path, const PixelImage& image) {
    if (image.Empty() || !stbi_write_png(path.c_str(), image.width, image.height, image.channels, image.pixels.data(),
                                         image.width * image.channels)) {
        Debug::LogError("Screenshot could not be written: " + path);
        return false;
    }
    return true;
}

}  // namespace strata
