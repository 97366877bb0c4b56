#pragma once
// Pixels in memory, rows top to bottom: procedural textures, atlases and screenshots.
#include <cstdint>
#include <vector>

namespace strata {

struct PixelImage {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<std::uint8_t> pixels;

    PixelImage() = default;
    PixelImage(int w, int h, int c)
        : width(w), height(h), channels(c), pixels(static_cast<std::size_t>(w * h * c), 0) {}

    bool Empty() const { return pixels.empty(); }
    std::uint8_t* At(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * channels; }
    const std::uint8_t* At(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * channels;
    }
};

}  // namespace strata
