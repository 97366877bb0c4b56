#pragma once
// Draws what the running engine holds: the 3D scene through the scene view, the screen-space UI
// through the UI view, at the quality the device's governor asks for; over them the house ad's
// card while an ad is on screen, and the developer's inspector when it is shown. Needs the
// window's GL context to be current.
#include "engine/core/Engine.h"
#include "render/RenderFrame.h"
#include "render/Renderer.h"
#include "render/scene/InspectorModel.h"
#include "render/scene/SceneView.h"
#include "render/scene/UiView.h"
#include "services/ads/HouseAds.h"

#include <filesystem>
#include <string>

namespace strata {

class FrameDrawer {
public:
    FrameDrawer();

    // False when the renderer cannot start; the font comes from the content's fonts/ folder, made
    // at once or (fontInSlices) by ContinueFont a slice at a time before the first Draw.
    bool Init(const std::filesystem::path& contentFolder, bool fontInSlices = false);
    bool ContinueFont(int work) { return _renderer.ContinueFont(work); }
    // `engine` may be null (between runs): the sky alone. `deltaTime` steps the particles.
    void Draw(Engine* engine, glm::ivec2 framebuffer, float deltaTime);
    // Draws the current state again (particles held) and writes it as a PNG; the file appears
    // complete or not at all.
    bool SaveScreenshot(Engine* engine, glm::ivec2 framebuffer, const std::filesystem::path& path, std::string& error);

    // A level chosen by hand (0..2) holds whatever the governor says; -1 follows the governor.
    void ForceQuality(int level) { _forcedQuality = level; }

    // The inspector: read-only, refreshed a few times a second while shown.
    void ShowInspector(bool shown);
    bool inspectorShown() const { return _inspectorShown; }
    InspectorModel& inspector() { return _inspector; }
    // Reads the engine into the inspector now (after a key or a click changed what it shows).
    void RefreshInspector(Engine* engine);

    // The house ad on screen, if the run's ad service is the house ads (showing is false otherwise).
    static AdScreenState AdOnScreen();
    static HouseAds* RunningHouseAds();

    // Drawn frames between two reads of the engine by the inspector.
    static constexpr int kInspectorRefreshFrames = 12;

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
    InspectorModel _inspector;
    bool _inspectorShown = false;
    long long _drawnFrames = 0;
};

}  // namespace strata
