/*
 * Turns layer-completed events into one celebration per layer. The handler added in Awake only
 * queues layer numbers; Update later drops those that the world's flags do not confirm or that
 * were already seen, and passes the rest to ShowMoment, which drives the banner, burst, vibration
 * and camera. The first Update that meets a world only records its flags and empties the queue.
 * The banner's hide time doubles as its shown state: negative means hidden.
 */
#include "game/mine/LayerCompleteMoment.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/graphics/Graphics.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/text/Strings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/mine/CameraTouchScript.h"
#include "game/mine/LayerPath.h"
#include "game/mine/MiningManager.h"
#include "game/ui/Accessibility.h"
#include "game/ui/SoundManager.h"

#include <algorithm>
#include <string>

namespace strata {

namespace {

const Phrase kLayerComplete{"banner.layer_complete", "Layer {n} complete!"};
constexpr float kPopSeconds = 0.35f;
}  // namespace

void LayerCompleteMoment::Awake() {
    // The first one awake holds Instance, and OnDestroy clears it only for that holder, so a
    // second copy going away leaves it alone.
    if (!Instance) Instance = this;
    // Heard for the component's whole life; what comes before the world's flags are taken as
    // they stand (a new world, or this component enabled again) is dropped with them.
    _completedHandler = EventManagerScript::OnLayerCompleted.Add([this](int layer) { _completed.push_back(layer); });
}

void LayerCompleteMoment::OnDestroy() {
    // The handler captures this, so it has to be removed before the object is gone.
    EventManagerScript::OnLayerCompleted.Remove(_completedHandler);
    if (Instance == this) Instance = nullptr;
}

void LayerCompleteMoment::OnEnable() {
    // A new world (or a relaunch) starts from what its flags say then.
    _world = nullptr;
    // A banner still within its time is left for Update to hide.
    if (banner && !isBannerShown()) banner->SetActive(false);
}

void LayerCompleteMoment::Update() {
    // Comes before the world check so that a banner still times out when the world has gone.
    if (isBannerShown() && Time::realtimeAsDouble() >= _hideAt) HideBanner();
    const MiningManager* world = MiningManager::Instance;
    if (!world) {
        _world = nullptr;
        return;
    }
    if (world != _world) {
        _world = world;
        _seen = world->isLevelComplete;
        _completed.clear();
        _moments = 0;
        _lastLayer = -1;
        return;
    }
    if (_completed.empty()) return;
    // Layers done in one frame are shown lowest first, each once.
    std::vector<int> completed;
    // The swap empties the queue before any moment plays, so a completion raised meanwhile waits
    // for the next Update. A queue of 3, 1, 3 becomes 1, 3.
    completed.swap(_completed);
    std::sort(completed.begin(), completed.end());
    completed.erase(std::unique(completed.begin(), completed.end()), completed.end());
    const std::vector<bool>& flags = world->isLevelComplete;
    if (_seen.size() < flags.size()) _seen.resize(flags.size(), false);
    for (const int layer : completed) {
        const std::size_t i = static_cast<std::size_t>(layer);
        // An event whose flag is not set yet is dropped, not kept for a later frame.
        if (layer < 0 || i >= flags.size() || !flags[i] || _seen[i]) continue;
        _seen[i] = true;
        ShowMoment(layer);
    }
}

// A direct call leaves _seen alone, so it can replay a layer and does not use up the moment Update
// would show.
void LayerCompleteMoment::ShowMoment(int layer) {
    const MiningManager* world = MiningManager::Instance;
    if (!world || layer < 0 || static_cast<std::size_t>(layer) >= world->isLevelComplete.size()) {
        Debug::LogWarning("LayerCompleteMoment: no layer " + std::to_string(layer) + " in this world");
        return;
    }
    ++_moments;
    _lastLayer = layer;
    // Raised after the counters change, so handlers reading moments() or lastLayer() get this
    // layer's values.
    EventManagerScript::OnLayerMomentShown.Raise(layer);
    const int next = NextOpenLayer(*world, layer);
    const bool still = Accessibility::ReducedMotion();
    // The world's last layer opens the next-world panel, which says it all; the banner would
    // only stand in its way.
    if (banner && !world->isWorldComplete()) {
        if (bannerText) bannerText->text = Strings::Format(kLayerComplete, {{"n", Strings::Integer(layer + 1)}});
        banner->SetActive(true);
        // A pop still running from an earlier layer would fight the scale set below.
        Tweens::Kill(&banner->transform);
        if (still) {
            banner->transform.localScale = Vector3(1, 1, 1);
        } else {
            banner->transform.localScale = Vector3(0.6f, 0.6f, 1.0f);
            Tweens::Scale(&banner->transform, Vector3(1, 1, 1), kPopSeconds)->SetEase(Ease::OutBack).SetUpdate(true);
        }
        // Stays at least 0.1 seconds, even with bannerSeconds at zero or below; a later moment
        // moves the hide time on.
        _hideAt = Time::realtimeAsDouble() + std::max(0.1f, bannerSeconds);
    }
    if (burst && !still) {
        // The check at the top covered the flags, not paths, so the index is tested again; with no
        // path the burst plays where it already stands.
        const std::size_t i = static_cast<std::size_t>(layer);
        if (i < world->paths.size() && world->paths[i] && !world->paths[i]->commonPath.empty())
            burst->transform->SetPosition(world->paths[i]->commonPath.back());
        burst->gameObject->SetActive(true);
        burst->Play();
    }
    SoundManager::RequestVibration(vibrationMs);
    if (next >= 0) EaseCameraTo(*world, next);
}

void LayerCompleteMoment::HideBanner() {
    _hideAt = -1.0;
    if (banner) banner->SetActive(false);
}

int LayerCompleteMoment::NextOpenLayer(const MiningManager& world, int layer) {
    const std::vector<bool>& flags = world.isLevelComplete;
    // Only layers after this one count: with flags 1, 0, 1, 1, 0, finishing layer 2 gives 4,
    // though layer 1 is still open.
    for (std::size_t i = static_cast<std::size_t>(layer) + 1; i < flags.size(); ++i)
        if (!flags[i]) return static_cast<int>(i);
    return -1;
}

void LayerCompleteMoment::EaseCameraTo(const MiningManager& world, int layer) const {
    const std::size_t i = static_cast<std::size_t>(layer);
    if (i >= world.paths.size() || !world.paths[i] || world.paths[i]->commonPath.empty()) return;
    auto* camera = Engine::Current().FindObjectOfType<CameraTouchScript>();
    if (!camera) return;
    // The camera glides there by its own smoothing; the player's next drag takes over as usual.
    const float height = world.paths[i]->commonPath.back().y + cameraAboveLayer;
    // With limits 5 and 25, an entrance at height 0 gives 3.6 and is raised to 5. The min and max
    // keep the bounds in the order std::clamp requires, even when the two limits are swapped.
    camera->currentValue = std::clamp(height, std::min(camera->cameraLowerLimit, camera->cameraUpperLimit),
                                      std::max(camera->cameraLowerLimit, camera->cameraUpperLimit));
}

void LayerCompleteMoment::Reflect() {
    Registrar<LayerCompleteMoment>("LayerCompleteMoment")
        .Field("banner", &LayerCompleteMoment::banner)
        .Field("bannerText", &LayerCompleteMoment::bannerText)
        .Field("burst", &LayerCompleteMoment::burst)
        .Field("bannerSeconds", &LayerCompleteMoment::bannerSeconds)
        .Field("vibrationMs", &LayerCompleteMoment::vibrationMs)
        .Field("cameraAboveLayer", &LayerCompleteMoment::cameraAboveLayer)
        .Property<int>("moments", [](const LayerCompleteMoment& m) { return m.moments(); })
        .Property<int>("lastLayer", [](const LayerCompleteMoment& m) { return m.lastLayer(); })
        .Property<bool>("isBannerShown", [](const LayerCompleteMoment& m) { return m.isBannerShown(); })
        .Operation("ShowMoment", &LayerCompleteMoment::ShowMoment);
}

}  // namespace strata
