#pragma once
// Draws what the running engine holds: the 3D scene through the scene view, the screen-space UI
// through the UI view, at the quality the device's governor asks for. Needs the window's GL
// context to be current.
#include "engine/core/Engine.h"
#include "render/RenderFrame.h"
#include "render/Renderer.h"
#include "render/scene/SceneView.h"
#include "render/scene/UiView.h"

#include <filesystem>
#include <string>

namespace strata {

class FrameDrawer {
public:
    FrameDrawer();

    // False when the renderer cannot start; the font comes from the content's fonts/ folder.
    bool Init(const std::filesystem::path& contentFolder);
    // `engine` may be null (between runs): the sky alone. `deltaTime` steps the particles.
    void Draw(Engine* engine, glm::ivec2 framebuffer, float deltaTime);
    // Draws the current state again (particles held) and writes it as a PNG; the file appears
    // complete or not at all.
    bool SaveScreenshot(Engine* engine, glm::ivec2 framebuffer, const std::filesystem::path& path, std::string& error);

    // A level chosen by hand (0..2) holds whatever the governor says; -1 follows the governor.
    void ForceQuality(int level) { _forcedQuality = level; }

    Renderer& renderer() { return _renderer; }
    const SceneView& scene() const { return _scene; }
    const RenderFrame& frame() const { return _frame; }

private:
    void FollowQuality();

    Renderer _renderer;
    SceneView _scene;
    UiView _ui;
    RenderFrame _frame;
    const Engine* _engine = nullptr;
    long long _engineFrame = -1;
    int _forcedQuality = -1;
};

}  // namespace strata
