#pragma once
// The UI of one frame as triangles for the painter: one vertex format for boxes, shadows, icons and
// text, cut into batches where the clip rectangle changes.
#include "render/UiRect.h"

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

#include <cstdint>
#include <vector>

namespace strata {

enum class UiMode : int { Box = 0, Shadow = 1, Icon = 2, Text = 3, IconShadow = 4 };

struct UiVertex {
    glm::vec2 position{0.0f};  // framebuffer pixels, y down
    glm::vec2 uv{0.0f};
    glm::vec2 local{0.0f};  // pixels from the centre of the shape
    glm::u8vec4 color{255};
    glm::u8vec4 extra{0};    // border or outline colour
    glm::vec4 shape{0.0f};   // half width, half height, corner radius, border width
    glm::vec4 params{0.0f};  // mode, softness, fill amount, radial flag (text: outline reach, extra softness)
};

struct UiBatch {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool clipped = false;
    UiRect scissor;  // framebuffer pixels, y down
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

}  // namespace strata
