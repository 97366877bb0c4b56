#pragma once
// Draws a RenderFrame: sky, shadow map, instanced meshes, transparent meshes, particles, then the
// world texts and the UI on top. Needs a current OpenGL ES 3.0 (or WebGL 2) context.
#include "render/Font.h"
#include "render/IconAtlas.h"
#include "render/RenderFrame.h"
#include "render/RenderQuality.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace strata {

struct RendererOptions {
    std::string fontPath;  // a TrueType file; without it text is skipped (with a log line)
    FontOptions font;
    int quality = 2;
    float vignette = 0.22f;
    // The font made later, a slice at a time, by ContinueFont (a page keeps its own loader moving
    // meanwhile); texts draw once it is done.
    bool fontInSlices = false;
};

struct RenderStats {
    int drawCalls = 0;
    int meshBatches = 0;
    int instances = 0;
    int particles = 0;
    int uiVertices = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the shaders cannot be built; the reason is logged.
    bool Init(const RendererOptions& options);
    void SetQuality(int level);
    // Up to `work` pieces of the font (RendererOptions::fontInSlices); true once it is ready.
    bool ContinueFont(int work);
    const RenderQuality& Quality() const;

    // Draws into `framebuffer` (0: the window), `size` in framebuffer pixels.
    void Render(const RenderFrame& frame, glm::ivec2 size, unsigned framebuffer = 0);

    // The font's glyphs and the icons' regions. Once Init has put their pixels into textures the
    // CPU copies are gone (the sizes stay): the GL driver keeps its own.
    const Font& GetFont() const;
    const IconAtlas& Icons() const;
    const RenderStats& Stats() const;

    // Where a world point lands on screen, in framebuffer pixels (y down); false behind the camera.
    static bool WorldToScreen(const RenderCamera& camera, glm::vec3 world, glm::vec2 size, glm::vec2& screen);

private:
    struct Impl;
    static void UploadFont(Impl& m);
    std::unique_ptr<Impl> _impl;
};

}  // namespace strata
