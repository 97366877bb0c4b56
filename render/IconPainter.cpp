/*
 * Rasterises signed distance shapes into one square tile of a shared image. Each Fill blends over
 * what earlier ones left, so the call order is the layer order. The plain colour version wraps the
 * colour in a shade and takes the same path.
 */
#include "render/IconPainter.h"

#include <algorithm>

namespace strata {

IconPainter::IconPainter(PixelImage& atlas, int x, int y, int size, int padding)
    : _atlas(atlas), _x(x), _y(y), _size(size), _padding(padding) {}

void IconPainter::Fill(const Distance& shape, glm::vec4 colour) {
    Fill(shape, [colour](glm::vec2) { return colour; });
}

void IconPainter::Fill(const Distance& shape, const Shade& shade) {
    const float inner = static_cast<float>(_size - 2 * _padding);
    // Two units of icon space cover the tile without its padding, so the padding must be less than
    // half the size.
    const float pixel = 2.0f / inner;
    for (int py = 0; py < _size; ++py) {
        for (int px = 0; px < _size; ++px) {
            const glm::vec2 p((static_cast<float>(px - _padding) + 0.5f) * pixel - 1.0f,
                              1.0f - (static_cast<float>(py - _padding) + 0.5f) * pixel);
            // Distance in pixels becomes coverage: on the outline 0.5, half a pixel inside 1, half
            // a pixel outside 0.
            const float coverage = std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            const glm::vec4 c = shade(p);
            const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
            std::uint8_t* dst = _atlas.At(_x + px, _y + py);
            for (int k = 0; k < 3; ++k) {
                const float below = static_cast<float>(dst[k]) / 255.0f;
                // Clamped to 0..1 first, so adding a half rounds.
                // NOLINTNEXTLINE(bugprone-incorrect-roundings)
                dst[k] = static_cast<std::uint8_t>(std::clamp(c[k] * a + below * (1 - a), 0.0f, 1.0f) * 255.0f + 0.5f);
            }
            const float belowA = static_cast<float>(dst[3]) / 255.0f;
            // NOLINTNEXTLINE(bugprone-incorrect-roundings)
            dst[3] = static_cast<std::uint8_t>(std::clamp(a + belowA * (1 - a), 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
}

}  // namespace strata
