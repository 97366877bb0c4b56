/*
 * Ties a collider to the current engine's physics system: enabling registers it, disabling or
 * destroying takes it out.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"

namespace strata {

Rigidbody* Collider::attachedRigidbody() const {
    // A registered collider has its body on record. Otherwise the search goes up from its own
    // object, and the nearest body that is not destroyed wins.
    if (_slot != kNoSlot && Engine::HasCurrent()) return Engine::Current().System<PhysicsSystem>().BodyOf(*this);
    for (const Transform* t = transform; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && !body->IsDestroyed()) return body;
    return nullptr;
}

void Collider::OnEnable() { Engine::Current().System<PhysicsSystem>().Register(*this); }
void Collider::OnDisable() { Engine::Current().System<PhysicsSystem>().Unregister(*this); }
// Unregister ignores a collider that holds no slot, so being destroyed after being disabled does
// no harm.
void Collider::OnDestroy() { Engine::Current().System<PhysicsSystem>().Unregister(*this); }

void Collider::Reflect() {
    Registrar<Collider>("Collider").Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

}  // namespace strata
