/*
 * Assembles one RenderFrame per call and hands it to the renderer. Draw first settles the quality,
 * then lets the scene view, the UI view, the ad card and the inspector write into the shared frame
 * in that order, and renders last. The frame outlives the call, so whatever a pass does not refill
 * has to be cleared. The engine pointer and frame count kept from the last Draw tell a new run
 * from the one before, and SaveScreenshot goes through the same Draw.
 */
#include "apps/client/FrameDrawer.h"

#include "apps/client/HouseAdCard.h"
#include "automation/ValueEncoding.h"
#include "engine/log/Debug.h"
#include "render/Screenshot.h"
#include "render/scene/InspectorView.h"
#include "services/ServiceHub.h"
#include "services/device/QualityGovernor.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace strata {

namespace fs = std::filesystem;

FrameDrawer::FrameDrawer()
    : _ui([this](std::string_view name) { return _renderer.Icons().Find(name) != nullptr; }),
      // The inspector writes values as the automation protocol's `get` answers them.
      _inspector([](nlohmann::json value) { return ValueEncoding::Encode(std::move(value)); }) {}

// The cast gives null both when there is no ad service and when it is another kind, so callers
// need a single check.
HouseAds* FrameDrawer::RunningHouseAds() { return dynamic_cast<HouseAds*>(ServiceHub::Current().ads); }

AdScreenState FrameDrawer::AdOnScreen() {
    const HouseAds* ads = RunningHouseAds();
    return ads ? ads->Screen() : AdScreenState{};
}

void FrameDrawer::ShowInspector(bool shown) {
    // Showing it again while it is shown must not restart the refresh count.
    if (shown == _inspectorShown) return;
    _inspectorShown = shown;
    _drawnFrames = 0;  // read the engine on the first frame shown
}

void FrameDrawer::RefreshInspector(Engine* engine) {
    if (engine) engine->MakeCurrent();
    _inspector.Refresh(engine);
}

bool FrameDrawer::Init(const fs::path& contentFolder, bool fontInSlices) {
    RendererOptions options;
    options.fontInSlices = fontInSlices;
    const fs::path font = contentFolder / "fonts" / "Comfortaa-Bold.ttf";
    std::error_code ec;
    // The error_code overload reports a failed lookup as "not there" instead of throwing, and the
    // renderer still starts, with fontPath left unset.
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
        // With five levels, level 1 gives lround(0.5) = 1 and level 3 gives lround(1.5) = 2; with
        // three levels each maps to itself. A single level would divide by zero, so it takes the
        // top quality.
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
    // Kept only to compare with the next call's engine. The frame count catches a relaunch at the
    // same address: frame 3 after frame 900 resets the scene.
    _engine = engine;
    _engineFrame = engine ? engine->frameCount() : -1;

    _frame.ui.Clear();
    _frame.uiScale = 1.0f;
    if (engine) {
        engine->MakeCurrent();
        _scene.Fill(*engine, _frame, deltaTime, static_cast<float>(framebuffer.x) / static_cast<float>(framebuffer.y));
        _ui.Fill(_frame.ui, glm::vec2(framebuffer));
        if (const HouseAds* ads = RunningHouseAds(); ads && ads->Screen().showing) {
            const AdScreenState ad = ads->Screen();
            const double length =
                ad.kind == AdKind::Rewarded ? ads->options().rewardedSeconds : ads->options().interstitialSeconds;
            HouseAdCard::Fill(ad, length, glm::vec2(framebuffer), _frame.ui);
        }
    } else {
        // The scene view is not run without an engine, so the last run's meshes, particles and
        // texts would otherwise be drawn again.
        _frame.meshes.clear();
        _frame.particles.clear();
        _frame.texts.clear();
    }
    if (_inspectorShown) {
        // A count of 0 refreshes at once, then every twelfth frame: five times a second at 60
        // frames.
        if (_drawnFrames % kInspectorRefreshFrames == 0) _inspector.Refresh(engine);
        InspectorView::Fill(_inspector, glm::vec2(framebuffer), _frame.ui);
    }
    ++_drawnFrames;
    _renderer.Render(_frame, framebuffer);
}

bool FrameDrawer::SaveScreenshot(Engine* engine, glm::ivec2 framebuffer, const fs::path& path, std::string& error) {
    if (framebuffer.x < 1 || framebuffer.y < 1) {
        error = "the window has no size";
        return false;
    }
    Draw(engine, framebuffer, 0.0f);
    const PixelImage image = Screenshot::Read(framebuffer);
    std::error_code ec;
    // An error here is not checked; a folder that could not be made shows up as the failed write
    // below.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // "shot.png" is written as "shot.png.partial" in the same folder, so the rename stays within
    // one file system and replaces an older picture in one step.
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
