#pragma once
// How a surface looks. Everything here travels per instance, so draws that differ only in colour,
// offset or glow still share one instanced draw call; only the mesh and the texture split batches.
#include <glm/glm.hpp>

#include <string>

namespace strata {

struct RenderMaterial {
    glm::vec4 color{1.0f};  // alpha below 1 draws in the transparent pass
    std::string texture;    // a TextureFactory name; empty for none
    glm::vec2 textureScale{1.0f};
    glm::vec2 textureOffset{0.0f};  // animate it to scroll the texture
    glm::vec3 emission{0.0f};       // added light: glints, lamps, the golden effect
    float gloss = 0.0f;             // 0 matte .. 1 shiny highlight
    bool unlit = false;             // colour as given, no light or fog: signs, glows
};

}  // namespace strata
