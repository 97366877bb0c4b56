/*
 * Decodes a PNG into packed RGB bytes and measures regions of it. Each measure first cuts its box
 * to the picture with Clamp, because At does no bounds check, then walks the pixels row by row.
 * The measures that divide by the pixel count return 0 for an empty box.
 */
#include "tests/desktop/Picture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace strata::test {

std::optional<Picture> Picture::Load(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 3 makes stb deliver three channels whatever the file holds, which the stride in At
    // relies on.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
    if (!data) return std::nullopt;
    Picture p;
    p._width = w;
    p._height = h;
    p._rgb.assign(data, data + static_cast<std::size_t>(w) * h * 3);
    stbi_image_free(data);
    return p;
}

PixelBox Picture::Clamp(PixelBox box) const {
    // Both corners are clamped, not the size: in a 270 x 480 picture the box {-10, 470, 30, 20}
    // becomes {0, 470, 20, 10}. A box wholly outside ends up with no area.
    const int x0 = std::clamp(box.x, 0, _width), y0 = std::clamp(box.y, 0, _height);
    const int x1 = std::clamp(box.x + box.width, x0, _width), y1 = std::clamp(box.y + box.height, y0, _height);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::size_t Picture::DistinctColours(PixelBox box) const {
    box = Clamp(box);
    std::unordered_set<std::uint32_t> seen;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x) {
            const std::uint8_t* p = At(x, y);
            seen.insert(static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2]);
        }
    return seen.size();
}

double Picture::BrightnessDeviation(PixelBox box) const {
    box = Clamp(box);
    const double n = static_cast<double>(box.width) * box.height;
    if (n <= 0.0) return 0.0;
    double sum = 0.0, squares = 0.0;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x) {
            const std::uint8_t* p = At(x, y);
            const double v = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            sum += v;
            squares += v * v;
        }
    const double mean = sum / n;
    // Mean of squares minus square of the mean: half the pixels at 0 and half at 100 give 5000 -
    // 2500, so 50. Rounding can push a flat region just below zero, hence the max before the root.
    return std::sqrt(std::max(0.0, squares / n - mean * mean));
}

double Picture::DarkShare(PixelBox box, double brightness) const {
    box = Clamp(box);
    const double n = static_cast<double>(box.width) * box.height;
    if (n <= 0.0) return 0.0;
    std::size_t dark = 0;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x) {
            const std::uint8_t* p = At(x, y);
            // Weighted by channel, pure red comes to about 76 and counts as dark under a limit of
            // 110.
            if (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2] < brightness) ++dark;
        }
    return static_cast<double>(dark) / n;
}

double Picture::ChangedShare(const Picture& other, PixelBox box, int tolerance) const {
    // Pictures of different sizes count as wholly changed, which also keeps other.At within its
    // own pixels.
    if (other._width != _width || other._height != _height) return 1.0;
    box = Clamp(box);
    const double n = static_cast<double>(box.width) * box.height;
    if (n <= 0.0) return 0.0;
    std::size_t changed = 0;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x) {
            const std::uint8_t *a = At(x, y), *b = other.At(x, y);
            // The bytes promote to int, so differences can be negative before abs. With a
            // tolerance of 24, a channel off by 24 is unchanged and one off by 25 counts.
            if (std::abs(a[0] - b[0]) > tolerance || std::abs(a[1] - b[1]) > tolerance ||
                std::abs(a[2] - b[2]) > tolerance)
                ++changed;
        }
    return static_cast<double>(changed) / n;
}

}  // namespace strata::test
