/*
 * Shows stone chips when the axe enters a collider tagged Stone, then holds further bursts back
 * until a delayed call sets _canShowParticles again.
 */
#include "game/mine/AxeScript.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "game/mine/ParticleManager.h"

namespace strata {

void AxeScript::OnTriggerEnter(Collider& other) {
    if (!_canShowParticles || !other.CompareTag("Stone")) return;
    // Based on the stone's own position, not the point of contact.
    position = other.transform->position() + Vector3(0, 0, -0.1f);
    if (ParticleManager::Instance) ParticleManager::Instance->ShowStoneParticle(position);
    _canShowParticles = false;
    Invoke([this] { _canShowParticles = true; }, 0.25f, "ParticleCooldown");
}

void AxeScript::Reflect() {
    Registrar<AxeScript>("AxeScript")
        .Field("_canShowParticles", &AxeScript::_canShowParticles)
        .Field("position", &AxeScript::position);
}

}  // namespace strata
