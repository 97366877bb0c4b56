/*
 * Turns a list of sprites into per-instance data and draws them as one instanced quad. Init must
 * succeed first, as it builds the shader, the vertex layout and the table of icon regions that
 * Draw reads. Draw sorts indices rather than the sprites, skips what cannot be seen, uploads the
 * rest and returns how many draw calls it made, 0 or 1.
 */
#include "render/ParticleRenderer.h"

#include "render/ShaderSources.h"

#include <algorithm>
#include <cstddef>

namespace strata {

// Zero names were never created and are skipped; the GL context must still be current here.
ParticleRenderer::~ParticleRenderer() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_quad) glDeleteBuffers(1, &_quad);
    if (_instances) glDeleteBuffers(1, &_instances);
}

bool ParticleRenderer::Init(const IconAtlas& icons) {
    if (!_shader.Build("particles", ShaderSources::ParticleVertex, ShaderSources::ParticleFragment)) return false;
    // The order must match SpriteShape, because Draw uses the enum value as an index into
    // _regions.
    const char* names[8] = {"soft", "circle", "ring", "star", "sparkle", "coin", "gem", "chip"};
    for (int i = 0; i < 8; ++i) {
        const IconRegion* r = icons.Find(names[i]);
        // An icon the atlas lacks falls back to its solid region, so the shape still has something
        // to sample.
        _regions[i] = r ? *r : icons.Solid();
    }
    // Corner order for a triangle strip: bottom left, bottom right, top left, top right.
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_quad);
    glGenBuffers(1, &_instances);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _quad);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    auto attrib = [&](GLuint index, GLint count, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
        // Divisor 1 advances the attribute once per sprite; the corner in attribute 0 still
        // advances per vertex.
        glVertexAttribDivisor(index, 1);
    };
    attrib(1, 4, offsetof(Instance, posSize));
    attrib(2, 4, offsetof(Instance, color));
    attrib(3, 4, offsetof(Instance, uvRect));
    attrib(4, 2, offsetof(Instance, rotAdd));
    glBindVertexArray(0);
    return true;
}

int ParticleRenderer::Draw(const std::vector<ParticleSprite>& sprites, const ParticleView& view,
                           const GlTexture& icons) {
    if (sprites.empty()) return 0;
    _order.resize(sprites.size());
    _depth.resize(sprites.size());
    for (std::uint32_t i = 0; i < sprites.size(); ++i) {
        _order[i] = i;
        // Distance along the view direction, not straight-line distance; zero or less means level
        // with the camera or behind it.
        _depth[i] = glm::dot(sprites[i].position - view.cameraPosition, view.forward);
    }
    // Far sprites come first because blending depends on order and sprites write no depth.
    std::sort(_order.begin(), _order.end(), [&](std::uint32_t a, std::uint32_t b) { return _depth[a] > _depth[b]; });
    _data.clear();
    for (std::uint32_t i : _order) {
        const ParticleSprite& s = sprites[i];
        if (_depth[i] <= 0.0f || s.color.a <= 0.0f || s.size <= 0.0f) continue;
        const IconRegion& r = _regions[std::clamp(static_cast<int>(s.shape), 0, 7)];
        _data.push_back({glm::vec4(s.position, s.size), s.color, glm::vec4(r.uv0, r.uv1),
                         glm::vec2(s.rotation, s.additive ? 1.0f : 0.0f)});
    }
    if (_data.empty()) return 0;
    glEnable(GL_DEPTH_TEST);
    // Sprites are still hidden by solid geometry through the depth test, but do not cut holes in
    // one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _shader.Use();
    _shader.Set("u_viewProj", view.viewProj);
    _shader.Set("u_right", view.right);
    _shader.Set("u_up", view.up);
    _shader.Set("u_cameraPos", view.cameraPosition);
    _shader.Set("u_fog", view.fog);
    _shader.Set("u_icons", 0);
    icons.Bind(0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_data.size() * sizeof(Instance)), _data.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(_data.size()));
    glBindVertexArray(0);
    // Depth writes go back on, since a later depth clear would otherwise have no effect.
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace strata
