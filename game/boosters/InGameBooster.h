#pragma once
// The timed bonus offers: at a steady pace one of the three bonus buttons (golden, speed, super)
// shows for a short while; a tap opens its panel, where a rewarded video pays the bonus. The
// offers only come while a rewarded video is loaded.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

#include <vector>

namespace strata {

class ButtonScript;

class InGameBooster : public Component {
public:
    // Flags that belong to the run of the application, not to one scene: they survive scene
    // reloads and start afresh with the next launch.
    struct RunFlags final : EngineSystem {
        bool sessionCheck = true;  // the first start of this run has still to schedule the arming
        bool flagDelay = false;    // armed: an offer may be shown
        bool lastEnabled = false;  // an offer is showing and its button has not run out yet
        double armAt = -1.0;       // running time at which the first arming is due, while pending
    };
    static RunFlags& Flags() { return Engine::Current().System<RunFlags>(); }

    inline static InGameBooster* Instance = nullptr;

    ButtonScript* superBooster = nullptr;
    ButtonScript* goldenBooster = nullptr;
    ButtonScript* speedBooster = nullptr;
    std::vector<ButtonScript*> inLoopBonuses;
    float lastShownTime = 30.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void InitTimedBonuses();
    void ResetDelay();
    void AssignBoostersToList();

    static void Reflect();

private:
    bool VideoLoaded() const;

    int _frequency = 45;  // "bonus_timed_frequency", as it was when the scene started
};

}  // namespace strata
