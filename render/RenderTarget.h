#pragma once
// An offscreen colour and depth target, multisampled or not, whose colour ends up in a texture. The
// 3D scene draws here at its quality's resolution and is then stretched onto the screen.
#include <GLES3/gl3.h>
#include <glm/glm.hpp>

namespace strata {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Recreates the buffers only when the size or sample count changed; false if incomplete.
    bool Ensure(glm::ivec2 size, int samples);
    void Bind() const;
    // Multisampled targets copy their samples into the texture; plain ones already draw there.
    void Resolve() const;
    GLuint Texture() const { return _texture; }
    GLuint Framebuffer() const { return _resolveFbo; }
    glm::ivec2 Size() const { return _size; }

private:
    void Release();

    glm::ivec2 _size{0};
    int _samples = -1;
    int _maxSamples = -1;
    GLuint _drawFbo = 0, _resolveFbo = 0;
    GLuint _colorRb = 0, _depthRb = 0, _texture = 0;
};

}  // namespace strata
