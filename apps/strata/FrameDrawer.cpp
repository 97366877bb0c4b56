/*
 * Draws a running engine's world and UI into one reused frame description and hands it to the
 * renderer. Each Draw first settles the quality level, then refills the frame, so nothing from the
 * frame before is left in it. A screenshot is an ordinary Draw whose pixels are read back and
 * written to disk.
 */
#include "apps/strata/FrameDrawer.h"

#include "engine/log/Debug.h"
#include "render/Screenshot.h"
#include "services/ServiceHub.h"
#include "services/device/QualityGovernor.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace strata {

namespace fs = std::filesystem;

FrameDrawer::FrameDrawer() : _ui([this](std::string_view name) { return _renderer.Icons().Find(name) != nullptr; }) {}

bool FrameDrawer::Init(const fs::path& contentFolder) {
    RendererOptions options;
    const fs::path font = contentFolder / "fonts" / "Comfortaa-Bold.ttf";
    std::error_code ec;
    if (fs::exists(font, ec)) options.fontPath = font.string();
    else Debug::LogWarning("Render: no font at " + font.string() + "; texts are not drawn");
    return _renderer.Init(options);
}

void FrameDrawer::FollowQuality() {
    // The governor's levels (Low, Medium, High...) spread over the renderer's three.
    int level = 2;
    if (_forcedQuality >= 0) {
        level = std::min(_forcedQuality, 2);
    } else if (const QualityGovernor* governor = ServiceHub::Current().Governor()) {
        const int count = governor->levelCount();
        // Scales the level to 0..2 and rounds: with 5 levels, level 3 gives 2.0 * 3 / 4 = 1.5, so
        // 2. A single level would divide by zero and takes 2 instead.
        level = count > 1 ? static_cast<int>(std::lround(2.0 * governor->level() / (count - 1))) : 2;
    }
    if (level != _renderer.Quality().level) _renderer.SetQuality(level);
    SceneViewSettings settings = _scene.settings();
    settings.particleDensity = _renderer.Quality().particleScale;
    settings.shadows = _renderer.Quality().shadowMapSize > 0;
    _scene.SetSettings(settings);
}

void FrameDrawer::Draw(Engine* engine, glm::ivec2 framebuffer, float deltaTime) {
    if (framebuffer.x < 1 || framebuffer.y < 1) return;
    FollowQuality();
    // A new run (or a relaunch) starts with no particles of the last one.
    if (engine != _engine || (engine && engine->frameCount() < _engineFrame)) _scene.Reset();
    _engine = engine;
    _engineFrame = engine ? engine->frameCount() : -1;

    _frame.ui.Clear();
    _frame.uiScale = 1.0f;
    if (engine) {
        engine->MakeCurrent();
        _scene.Fill(*engine, _frame, deltaTime, static_cast<float>(framebuffer.x) / static_cast<float>(framebuffer.y));
        _ui.Fill(_frame.ui, glm::vec2(framebuffer));
    } else {
        // The frame is kept between calls, so without an engine the last run's contents would be
        // drawn again.
        _frame.meshes.clear();
        _frame.particles.clear();
        _frame.texts.clear();
    }
    _renderer.Render(_frame, framebuffer);
}

bool FrameDrawer::SaveScreenshot(Engine* engine, glm::ivec2 framebuffer, const fs::path& path, std::string& error) {
    if (framebuffer.x < 1 || framebuffer.y < 1) {
        error = "the window has no size";
        return false;
    }
    // Zero time passes, so the extra draw does not advance the scene by a step.
    Draw(engine, framebuffer, 0.0f);
    const PixelImage image = Screenshot::Read(framebuffer);
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // The image goes to a neighbour such as out.png.partial and is renamed once complete, so a
    // failed write leaves an existing file at the path untouched.
    fs::path partial = path;
    partial += ".partial";
    if (!Screenshot::WritePng(partial.string(), image)) {
        fs::remove(partial, ec);
        error = "cannot write " + path.string();
        return false;
    }
    fs::rename(partial, path, ec);
    if (ec) {
        fs::remove(partial, ec);
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace strata
