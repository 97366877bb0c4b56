#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace strata {

Vector3 Physics::gravity{0.0f, -9.81f, 0.0f};

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Engine::Current().System<PhysicsSystem>().Raycast(ray, hit, maxDistance, layerMask);
}

void RegisterPhysicsTypes() {
    // The base first, so the shapes find it as their base type.
    Collider::Reflect();
    SphereCollider::Reflect();
    BoxCollider::Reflect();
    CapsuleCollider::Reflect();
    Rigidbody::Reflect();
}

}  // namespace strata
