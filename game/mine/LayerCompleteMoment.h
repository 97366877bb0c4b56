#pragma once
// The moment a layer breaks through: a banner with the layer's number, a burst of sparks at the
// layer's entrance, a chime and a haptic pulse, and the camera easing down to the next layer
// still open. It listens for the world's layers completing instead of being called by the world,
// so completing a layer (and a world) stays the world manager's business, and plays each moment
// at its own turn in the frame; the layers the world starts with (done in its first frame, as
// after a relaunch) are no news.
#include "engine/core/Component.h"
#include "game/economy/EventManagerScript.h"

#include <vector>

namespace strata {

class MiningManager;
class ParticleSystem;
class Text;

class LayerCompleteMoment : public Component {
public:
    // The one of the gameplay scene, for the clients' sounds.
    inline static LayerCompleteMoment* Instance = nullptr;

    GameObject* banner = nullptr;     // a screen object, shown for a moment
    Text* bannerText = nullptr;       // "Layer 3 complete!": numbered from 1, as a player counts
    ParticleSystem* burst = nullptr;  // moved to the layer's entrance and played
    float bannerSeconds = 2.5f;       // real seconds the banner stays
    float vibrationMs = 40.0f;        // the pulse, through the vibration switch
    float cameraAboveLayer = 3.6f;    // rig height over a layer's entrance that frames it

    // Shown so far in this world (the desktop's chime follows it) and the last layer shown.
    int moments() const { return _moments; }
    int lastLayer() const { return _lastLayer; }
    bool isBannerShown() const { return _hideAt >= 0.0; }

    // The moment of layer `layer` (from 0), whatever the flags say; an unknown layer is refused
    // with a log line.
    void ShowMoment(int layer);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    static void Reflect();

private:
    void HideBanner();
    // The first layer after `layer` whose flag is not set; -1 when none is left.
    static int NextOpenLayer(const MiningManager& world, int layer);
    void EaseCameraTo(const MiningManager& world, int layer) const;

    const MiningManager* _world = nullptr;
    std::vector<bool> _seen;      // the world's flags as this moment last knew them
    std::vector<int> _completed;  // layers completed since the last Update
    GameEvent<int>::HandlerId _completedHandler = 0;
    int _moments = 0;
    int _lastLayer = -1;
    double _hideAt = -1.0;  // real time; -1 while hidden
};

}  // namespace strata
