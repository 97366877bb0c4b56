#pragma once
// A tap on the mine: a tap effect where the finger touched it, a short haptic pulse, and the
// miners at double speed until a little after the last tap. Taps on the interface do nothing.
#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

namespace strata {

class Camera;
class EventSystem;
class ParticleSystem;

class TapEffects : public Component {
public:
    int tapMask = -1;  // layers that count as the mine
    ParticleSystem* tapParticle = nullptr;
    EventSystem* eventSystem = nullptr;  // unset: the event system handling input
    float boostTime = 0.4f;

    // The end of the tap boost.
    void SetBoost();

    void Awake() override;
    void Update() override;

    static void Reflect();

    static constexpr float kRayLength = 600.0f;
    static constexpr float kTapBoost = 2.0f;
    static constexpr float kHapticMilliseconds = 1.0f;

private:
    bool AnyFingerOverUi() const;
    void Tapped();

    Camera* _mainCamera = nullptr;
    Ray _ray{};
    RaycastHit _hit{};
};

}  // namespace strata
