#pragma once
// Reads the finished frame back and writes it as a PNG.
#include "render/PixelImage.h"

#include <glm/glm.hpp>

#include <string>

namespace strata {

class Screenshot {
public:
    // RGBA rows top to bottom from a framebuffer (0: the window's).
    static PixelImage Read(glm::ivec2 size, unsigned framebuffer = 0);
    static bool WritePng(const std::string& path, const PixelImage& image);
};

}  // namespace strata
