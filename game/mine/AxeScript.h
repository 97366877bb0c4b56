#pragma once
// A miner's axe: stone chips where it touches a breakable piece, at most one burst per 0.25 s.
#include "engine/core/Component.h"

namespace strata {

class AxeScript : public Component {
public:
    Vector3 position{0, 0, 0};  // where the last chips showed

    void OnTriggerEnter(Collider& other) override;
    bool canShowParticles() const { return _canShowParticles; }

    static void Reflect();

private:
    bool _canShowParticles = true;
};

}  // namespace strata
