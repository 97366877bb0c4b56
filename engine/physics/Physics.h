#pragma once
// Scene queries and world settings of the physics step.
#include "engine/core/Math.h"

namespace strata {

class Collider;
class Transform;

struct Ray {
    Vector3 origin;
    Vector3 direction;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // of the collider's rigidbody when it has one
    Vector3 point{};
    Vector3 normal{};
    float distance = 0;
};

class Physics {
public:
    static Vector3 gravity;  // (0, -9.81, 0)
    // The nearest enabled collider (triggers too) on a layer of the mask; a ray that starts inside
    // a collider does not hit that one.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e9f, int layerMask = -1);
};

void RegisterPhysicsTypes();

}  // namespace strata
