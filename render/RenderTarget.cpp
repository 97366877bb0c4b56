/*
 * Manages the framebuffers behind an offscreen scene target. Ensure comes first and rebuilds only
 * on change, Bind directs drawing to the target, and Resolve brings the finished colour into the
 * texture before it is sampled. With samples there are two framebuffers, one for drawing and one
 * around the texture; without them both members hold the same name.
 */
#include "render/RenderTarget.h"

#include "engine/log/Debug.h"

#include <algorithm>
#include <string>

namespace strata {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
    // Without multisampling both members name one framebuffer, so it is deleted only once, through
    // _resolveFbo.
    if (_drawFbo && _drawFbo != _resolveFbo) glDeleteFramebuffers(1, &_drawFbo);
    if (_resolveFbo) glDeleteFramebuffers(1, &_resolveFbo);
    if (_colorRb) glDeleteRenderbuffers(1, &_colorRb);
    if (_depthRb) glDeleteRenderbuffers(1, &_depthRb);
    if (_texture) glDeleteTextures(1, &_texture);
    // Zeroing the names makes a second Release harmless and tells Ensure that nothing exists.
    _drawFbo = _resolveFbo = _colorRb = _depthRb = _texture = 0;
}

bool RenderTarget::Ensure(glm::ivec2 size, int samples) {
    size = glm::max(size, glm::ivec2(1));
    // The driver's limit is asked for once, on first use, because it needs a current GL context.
    if (_maxSamples < 0) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        _maxSamples = most;
    }
    samples = std::clamp(samples, 0, _maxSamples);
    // Compared after clamping, so asking for 8 samples where the limit is 4 does not rebuild the
    // target on every call.
    if (size == _size && samples == _samples && _resolveFbo) return true;
    Release();
    _size = size;
    _samples = samples;

    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &_resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);

    glGenRenderbuffers(1, &_depthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthRb);
    // Textures here hold one sample per pixel, so multisampled colour gets its own renderbuffer.
    // Colour and depth must share the same sample count, or the framebuffer is incomplete.
    if (samples > 0) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
        glGenRenderbuffers(1, &_colorRb);
        glBindRenderbuffer(GL_RENDERBUFFER, _colorRb);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glGenFramebuffers(1, &_drawFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorRb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthRb);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        // The framebuffer around the texture is still bound here, so depth joins it directly.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthRb);
        _drawFbo = _resolveFbo;
    }
    // Checks the framebuffer bound last, which is the one the scene draws into.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("Render: offscreen target incomplete (status " + std::to_string(status) + ")");
        return false;
    }
    return true;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
    glViewport(0, 0, _size.x, _size.y);
}

void RenderTarget::Resolve() const {
    if (_drawFbo == _resolveFbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
    // A multisample resolve needs matching source and destination rectangles, so any scaling is
    // left to whoever samples the texture. Depth is not copied.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace strata
