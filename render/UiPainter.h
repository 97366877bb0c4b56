#pragma once
// Draws a tessellated UI: one buffer upload and one draw call per clip batch.
#include "render/GlShader.h"
#include "render/GlTexture.h"
#include "render/UiMesh.h"

namespace strata {

class UiPainter {
public:
    UiPainter() = default;
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    bool Init();
    // Returns the number of draw calls made.
    int Draw(const UiMesh& mesh, glm::ivec2 framebufferSize, const GlTexture& icons, const GlTexture& font);

private:
    GlShader _shader;
    GLuint _vao = 0, _vbo = 0, _ibo = 0;
};

}  // namespace strata
