#pragma once
// Turns an object round one of its own axes without end, as a rotor does: one endless linear
// tween while the object is active.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace strata {

class RotorSpin : public Component {
public:
    Vector3 axis{0, 1, 0};
    float turnSeconds = 0.25f;  // one full turn

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect();

private:
    Quaternion _rest = math::Identity();
    TweenPtr _spin;
};

}  // namespace strata
