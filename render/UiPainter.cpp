/*
 * Uploads a finished UI mesh and draws it batch by batch over what is already in the framebuffer.
 * Init must succeed once before Draw, and both need a current GL context, as does the destructor.
 * The vertex array set up in Init remembers the layout and buffers, so Draw only refills the
 * buffers and sets state.
 */
#include "render/UiPainter.h"

#include "render/ShaderSources.h"

#include <cmath>
#include <cstddef>

namespace strata {

UiPainter::~UiPainter() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
}

bool UiPainter::Init() {
    // Built first, so a failure returns before any buffer or vertex array exists.
    if (!_shader.Build("ui", ShaderSources::UiVertex, ShaderSources::UiFragment)) return false;
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The vertex array records this binding, so it must be bound before and unbound before the
    // index buffer is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    auto attrib = [&](GLuint index, GLint count, GLenum type, GLboolean normalized, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, type, normalized, stride, reinterpret_cast<void*>(offset));
    };
    attrib(0, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, position));
    attrib(1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, uv));
    attrib(2, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, local));
    // Normalized: bytes 0 to 255 reach the shader as 0 to 1.
    attrib(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, color));
    attrib(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, extra));
    attrib(5, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, shape));
    attrib(6, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, params));
    glBindVertexArray(0);
    return true;
}

int UiPainter::Draw(const UiMesh& mesh, glm::ivec2 framebufferSize, const GlTexture& icons, const GlTexture& font) {
    if (mesh.indices.empty()) return 0;
    glDisable(GL_DEPTH_TEST);
    // Depth testing, depth writes and culling stay off and blending stays on after Draw, so later
    // passes must set what they need. With depth writes off, even a depth clear has no effect.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Blending for premultiplied alpha: the shader's colour must already be multiplied by its
    // alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _shader.Use();
    _shader.Set("u_viewport", glm::vec2(framebufferSize));
    _shader.Set("u_icons", 0);
    _shader.Set("u_font", 1);
    icons.Bind(0);
    font.Bind(1);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Replaces the whole store, so the mesh may change size from frame to frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(UiVertex)),
                 mesh.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STREAM_DRAW);
    int calls = 0;
    for (const UiBatch& batch : mesh.batches) {
        if (batch.indexCount == 0) continue;
        if (batch.clipped) {
            if (batch.scissor.Empty()) continue;
            // GL counts scissor rows from the bottom.
            const int x0 = static_cast<int>(std::floor(batch.scissor.x));
            // The edges round outwards so that partly covered pixels are kept: 10.4 to 20.2
            // becomes 10 to 21.
            const int x1 = static_cast<int>(std::ceil(batch.scissor.Right()));
            const int y0 = static_cast<int>(std::floor(batch.scissor.y));
            const int y1 = static_cast<int>(std::ceil(batch.scissor.Bottom()));
            glEnable(GL_SCISSOR_TEST);
            // In a framebuffer 600 high, rows 100 to 150 from the top start at 600 - 150 = 450
            // from the bottom.
            glScissor(x0, framebufferSize.y - y1, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // The last argument is a byte offset into the bound index buffer: firstIndex 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(batch.firstIndex) * sizeof(std::uint32_t)));
        ++calls;
    }
    // A scissor left on would also cut later draws and clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return calls;
}

}  // namespace strata
