#pragma once
// Paints one icon tile of an atlas from distance functions, anti-aliased by the pixel footprint.
// Icon space is [-1, 1] on both axes with y up; colours are stored premultiplied.
#include "render/PixelImage.h"

#include <glm/glm.hpp>

#include <functional>

namespace strata {

class IconPainter {
public:
    using Distance = std::function<float(glm::vec2)>;
    using Shade = std::function<glm::vec4(glm::vec2)>;

    IconPainter(PixelImage& atlas, int x, int y, int size, int padding);

    void Fill(const Distance& shape, glm::vec4 colour);
    // Colour varies over the shape (gradients, glows); the shade's alpha multiplies the coverage.
    void Fill(const Distance& shape, const Shade& shade);

private:
    PixelImage& _atlas;
    int _x, _y, _size, _padding;
};

}  // namespace strata
