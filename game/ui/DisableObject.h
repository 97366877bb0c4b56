#pragma once
// An effect that switches itself off a moment after it is shown (or removes itself), its
// particles tinted in the stone colour of the world being played.
#include "engine/core/Component.h"

namespace strata {

class ParticleSystem;

class DisableObject : public Component {
public:
    ParticleSystem* particleSystem = nullptr;

    void Awake() override;
    void OnEnable() override;

    void Disable();

    static void Reflect();

private:
    float _deactiveTime = 1.0f;
    bool _isDestroy = false;
};

}  // namespace strata
