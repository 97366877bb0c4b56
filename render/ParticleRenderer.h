#pragma once
// Camera-facing sprites, sorted far to near and drawn in one instanced call (premultiplied alpha,
// so glowing and covering sprites share it).
#include "render/GlShader.h"
#include "render/GlTexture.h"
#include "render/IconAtlas.h"
#include "render/RenderFrame.h"

#include <vector>

namespace strata {

struct ParticleView {
    glm::mat4 viewProj{1.0f};
    glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, -1};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 fog{0.0f};  // start, end, enabled
};

class ParticleRenderer {
public:
    ParticleRenderer() = default;
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    bool Init(const IconAtlas& icons);
    int Draw(const std::vector<ParticleSprite>& sprites, const ParticleView& view, const GlTexture& icons);

private:
    struct Instance {
        glm::vec4 posSize;
        glm::vec4 color;
        glm::vec4 uvRect;
        glm::vec2 rotAdd;
    };
    GlShader _shader;
    GLuint _vao = 0, _quad = 0, _instances = 0;
    IconRegion _regions[8];
    std::vector<std::uint32_t> _order;
    std::vector<float> _depth;
    std::vector<Instance> _data;
};

}  // namespace strata
