#pragma once
// Maps the portrait reference canvas (1080 x 1920) onto a framebuffer: one scale for both axes,
// blended between matching the width and matching the height, so the layout keeps its proportions.
#include <glm/glm.hpp>

#include <cmath>

namespace strata {

struct CanvasScaler {
    glm::vec2 reference{1080.0f, 1920.0f};
    float match = 0.5f;  // 0 matches the width, 1 the height

    // Framebuffer pixels per canvas pixel.
    float Scale(glm::vec2 framebuffer) const {
        if (framebuffer.x <= 0 || framebuffer.y <= 0) return 1.0f;
        const float w = std::log2(framebuffer.x / reference.x), h = std::log2(framebuffer.y / reference.y);
        return std::exp2(w + (h - w) * match);
    }
    // The canvas the UI lays itself out in for that framebuffer.
    glm::vec2 CanvasSize(glm::vec2 framebuffer) const { return framebuffer / Scale(framebuffer); }
};

}  // namespace strata
